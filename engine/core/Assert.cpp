/*
 * Reports a broken invariant on stderr and aborts.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace zr
{
void AssertFailed(std::string_view condition, std::string_view message, const char* file, int line)
{
    // The views need not be null-terminated, so their lengths are passed as precisions.
    std::fprintf(stderr, "%s:%d: assertion failed: %.*s: %.*s\n", file, line, int(condition.size()), condition.data(),
                 int(message.size()), message.data());
    std::abort();
}
} // namespace zr
