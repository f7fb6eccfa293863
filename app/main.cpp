#include <cstdio>
int main() { std::puts("ziprun"); return 0; }
