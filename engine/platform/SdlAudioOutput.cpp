/*
 * Start opens SDL's default playback device, and SDL's audio thread then pulls sound through
 * Callback, which has the mixer fill each buffer in place. The mixer is only borrowed, so it must
 * outlive the stream until Stop. Stop undoes as much of Start as succeeded and may be called
 * repeatedly; the destructor and a failed open rely on that.
 */
#include "engine/platform/SdlAudioOutput.h"

#include "engine/audio/AudioMixer.h"
#include "engine/platform/detail/QuietAlsa.h"

#include <SDL2/SDL.h>

namespace zr
{
namespace
{
Status NoDevice() { return Status::Failure(std::string("no audio device (") + SDL_GetError() + ")"); }
} // namespace

SdlAudioOutput::~SdlAudioOutput() { Stop(); }

Status SdlAudioOutput::Start(AudioMixer& mixer)
{
    detail::QuietAlsa(); // a missing device is said once below, not by the library's probe
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return NoDevice();
    subsystemStarted_ = true;
    mixer_ = &mixer;
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0); // 0: SDL converts to the device
    if (device_ == 0)
    {
        // The error text is taken before Stop, whose SDL calls could replace it.
        Status failed = NoDevice();
        Stop();
        return failed;
    }
    channels_ = have.channels;
    // SDL opens devices paused, so channels_ is set before the first callback divides by it.
    SDL_PauseAudioDevice(device_, 0);
    return Done{};
}

void SdlAudioOutput::Stop()
{
    if (device_ != 0)
        SDL_CloseAudioDevice(device_); // waits for a running callback
    device_ = 0;
    if (subsystemStarted_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
    mixer_ = nullptr;
}

std::string SdlAudioOutput::Describe() const
{
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string(driver != nullptr ? driver : "?") + ", " + std::to_string(AudioMixer::kSampleRate) + " Hz, " +
           std::to_string(channels_) + " channels";
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int bytes)
{
    auto& output = *static_cast<SdlAudioOutput*>(self);
    // With two channels, 8192 bytes are 8192 / (4 * 2) = 1024 frames.
    const auto frames = size_t(bytes) / (sizeof(float) * size_t(output.channels_));
    output.mixer_->Mix(reinterpret_cast<float*>(stream), frames, output.channels_);
}
} // namespace zr
