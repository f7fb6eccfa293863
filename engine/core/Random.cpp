#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace zr
{
float Random::Range(float a, float b)
{
    // Dividing by the maximum (not max + 1) makes both ends reachable.
    double unit = double(engine_() - std::mt19937::min()) / double(std::mt19937::max() - std::mt19937::min());
    return float(a + (double(b) - a) * unit);
}

int Random::Range(int a, int b)
{
    if (b <= a)
        return a;
    std::uniform_int_distribution<int> pick(a, b - 1);
    return pick(engine_);
}

Random& Random::Current() { return World::Current().Rng(); }
} // namespace zr
