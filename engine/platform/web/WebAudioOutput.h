// WebAudioOutput: the web build's AudioOutput over Web Audio. An AudioContext at
// AudioMixer::kSampleRate feeds a script processor that asks the mixer for every buffer
// of stereo frames on the page's one thread, between frames, so the mixer is never called
// from two threads. Browsers start audio only after a gesture: the context resumes on the
// first touch, click or key, and is silent until then. One output exists at a time.
#pragma once

#include "engine/audio/AudioOutput.h"

#include <cstddef>

namespace zr
{
class WebAudioOutput final : public AudioOutput
{
public:
    static constexpr int kBufferFrames = 2048; // ~46 ms; the processor's buffer

    WebAudioOutput() = default;
    ~WebAudioOutput() override;
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    Status Start(AudioMixer& mixer) override;
    void Stop() override;
    std::string Describe() const override;

    // Called by the processor: fills `out` with `frames` interleaved stereo frames.
    void Fill(float* out, size_t frames);

private:
    AudioMixer* mixer_ = nullptr;
};
} // namespace zr
