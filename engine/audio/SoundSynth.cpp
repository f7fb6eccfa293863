/*
 * Render sizes a buffer to the layer that ends last, lets AddLayer add each layer into it, then
 * scales the whole to the wanted peak. Layers share one noise state, so the order of noise layers
 * affects the result. Within a layer each sample goes from oscillator through low-pass to envelope
 * and gain.
 */
#include "engine/audio/SoundSynth.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Assert.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zr
{
namespace
{
constexpr float kRate = float(AudioMixer::kSampleRate);

// A small xorshift generator: the same seed gives the same noise on every platform.
float NextNoise(uint32_t& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state) / float(UINT32_MAX) * 2.0f - 1.0f;
}

// Phase runs from 0 up to 1 per cycle. The triangle, for example, is -1 at phase 0, 0 at 0.25 and
// 1 at 0.5.
float Oscillator(Wave wave, float phase, uint32_t& noise)
{
    switch (wave)
    {
    case Wave::Sine: return std::sin(2.0f * std::numbers::pi_v<float> * phase);
    case Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
    case Wave::Saw: return 2.0f * phase - 1.0f;
    case Wave::Triangle: return 1.0f - 4.0f * std::abs(phase - 0.5f);
    case Wave::Noise: return NextNoise(noise);
    }
    return 0.0f;
}

// Halfway through a layer with decayPower 2, once the attack is over, the level is 0.5 squared, or
// 0.25.
float Envelope(const SynthLayer& layer, float t)
{
    const float attack = layer.attackSeconds > 0.0f ? std::min(t / layer.attackSeconds, 1.0f) : 1.0f;
    return attack * std::pow(1.0f - t / layer.seconds, layer.decayPower);
}

void AddLayer(const SynthLayer& layer, std::vector<float>& out, uint32_t& noise)
{
    ZR_ASSERT(layer.seconds > 0.0f && layer.delaySeconds >= 0.0f, "a layer lasts a positive time");
    const auto first = size_t(layer.delaySeconds * kRate);
    const auto count = size_t(layer.seconds * kRate);
    // One-pole low-pass: y += a (x - y), a from the cut-off frequency.
    const float alpha =
        layer.lowPassHz > 0.0f ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * layer.lowPassHz / kRate) : 1.0f;
    float phase = 0.0f;
    float filtered = 0.0f;
    for (size_t i = 0; i < count; ++i)
    {
        const float t = float(i) / kRate;
        const float hz = layer.startHz + (layer.endHz - layer.startHz) * (t / layer.seconds);
        filtered += alpha * (Oscillator(layer.wave, phase, noise) - filtered);
        out[first + i] += filtered * Envelope(layer, t) * layer.gain;
        // Adding up phase, rather than computing it from t, keeps the wave continuous while the
        // pitch glides.
        phase = std::fmod(phase + hz / kRate, 1.0f);
    }
}
} // namespace

std::vector<float> SoundSynth::Render(std::initializer_list<SynthLayer> layers, float peak, uint32_t seed)
{
    size_t length = 0;
    // Delay and duration are truncated separately, just as in AddLayer, so its writes stay inside
    // the buffer.
    for (const SynthLayer& layer : layers)
        length = std::max(length, size_t(layer.delaySeconds * kRate) + size_t(layer.seconds * kRate));
    std::vector<float> out(length, 0.0f);
    // Xorshift never leaves state 0, which would turn noise into a constant -1.
    uint32_t noise = seed != 0 ? seed : 1;
    for (const SynthLayer& layer : layers)
        AddLayer(layer, out, noise);
    float loudest = 0.0f;
    for (float sample : out)
        loudest = std::max(loudest, std::abs(sample));
    // A silent or empty result is left alone, which avoids dividing by zero.
    if (loudest > 0.0f)
        for (float& sample : out)
            sample *= std::clamp(peak, 0.0f, 1.0f) / loudest;
    return out;
}
} // namespace zr
