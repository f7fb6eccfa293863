// SdlAudioOutput: the desktop AudioOutput on SDL2's audio device. It asks for stereo
// float at AudioMixer::kSampleRate and lets SDL convert to whatever the device takes, so
// the mixer's rate holds everywhere. SDL calls the mixer from its own audio thread. The
// audio subsystem is started and shut down by this object alone (SDL counts subsystem
// users, so the window's video subsystem is untouched). SDL_AUDIODRIVER picks the driver,
// as usual: "disk" writes the stream to a file, which is how tests listen. The ALSA
// library's own error lines are kept off stderr (detail/QuietAlsa.h).
#pragma once

#include "engine/audio/AudioOutput.h"

#include <cstdint>

namespace zr
{
class SdlAudioOutput final : public AudioOutput
{
public:
    static constexpr uint16_t kBufferFrames = 1024; // ~23 ms

    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    Status Start(AudioMixer& mixer) override;
    void Stop() override;
    std::string Describe() const override;

private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    AudioMixer* mixer_ = nullptr;
    uint32_t device_ = 0;
    int channels_ = 2;
    bool subsystemStarted_ = false;
};
} // namespace zr
