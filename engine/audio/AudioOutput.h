// AudioOutput: a sound device that pulls frames from an AudioMixer. The desktop one is
// SDL's audio device (engine/platform/SdlAudioOutput); the web build supplies one over
// Web Audio. Contract for an implementation:
// - Start opens the device and from then on calls `mixer.Mix(out, frames, channels)`
//   for every buffer it needs, at AudioMixer::kSampleRate, interleaved float, from one
//   thread at a time (any thread: the mixer takes its commands through a lock-free ring).
// - Start fails, with a one-line reason, when no device can be had; the game then runs
//   silent.
// - After Stop returns, Mix is never called again; Stop twice is harmless, and the
//   destructor stops.
#pragma once

#include "engine/core/Result.h"

#include <string>

namespace zr
{
class AudioMixer;

class AudioOutput
{
public:
    virtual ~AudioOutput() = default;
    virtual Status Start(AudioMixer& mixer) = 0;
    virtual void Stop() = 0;
    // For the one line the game prints when it starts ("pulseaudio, 44100 Hz, 2 channels").
    virtual std::string Describe() const = 0;
};
} // namespace zr
