// SoundSynth: renders the game's short sounds in code at start-up, so every sound can be
// rebuilt from its recipe and nothing is shipped as a recording. A sound is a sum of
// layers; each layer is an oscillator (or noise) whose pitch glides from `startHz` to
// `endHz`, shaped by a linear attack and a decay of the form (1 - t)^decayPower, and
// optionally softened by a one-pole low-pass. The result is mono at
// AudioMixer::kSampleRate, normalised so its peak is `peak` (0 … 1).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace zr
{
enum class Wave : uint8_t
{
    Sine,
    Square,
    Saw,
    Triangle,
    Noise
};

struct SynthLayer
{
    Wave wave = Wave::Sine;
    float startHz = 440.0f;
    float endHz = 440.0f;
    float delaySeconds = 0.0f;
    float seconds = 0.1f;
    float attackSeconds = 0.002f;
    float decayPower = 1.0f;
    float gain = 1.0f;
    float lowPassHz = 0.0f; // 0: unfiltered
};

class SoundSynth
{
public:
    static std::vector<float> Render(std::initializer_list<SynthLayer> layers, float peak, uint32_t seed = 1);
};
} // namespace zr
