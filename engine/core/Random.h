// Random: the one seedable generator of a World, so that a run is reproducible from its
// seed. Range(float a, float b) includes both ends; Range(int a, int b) excludes b.
#pragma once

#include <cstdint>
#include <random>

namespace zr
{
class Random
{
public:
    explicit Random(uint32_t seed = 1) : engine_(seed) {}

    void InitState(uint32_t seed) { engine_.seed(seed); }
    float Range(float a, float b);
    int Range(int a, int b);
    float Value() { return Range(0.0f, 1.0f); }

    // The current World's generator.
    static Random& Current();

private:
    std::mt19937 engine_;
};
} // namespace zr
