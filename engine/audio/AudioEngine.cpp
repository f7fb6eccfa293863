/*
 * Clips are stored by index and played by handing their samples to the mixer. Since clips_ only
 * grows, a handle stays good for the engine's whole life. Volume and mute changes are stored at
 * once, but PostGain passes them on only after Start has succeeded.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace zr
{
namespace
{
AudioEngine* current = nullptr;
}

AudioEngine::AudioEngine(std::unique_ptr<AudioOutput> output) : output_(std::move(output)) {}

AudioEngine::~AudioEngine()
{
    if (current == this)
        current = nullptr;
    // Members are destroyed in reverse order, so clips_ would go before output_; the explicit stop
    // ends the reading first.
    if (output_ != nullptr)
        output_->Stop(); // no Mix after this, so the clips may go
}

bool AudioEngine::Start()
{
    ZR_ASSERT(!started_, "the audio output starts once");
    Status status = output_ != nullptr ? output_->Start(mixer_) : Status::Failure("no audio output in this run");
    if (status)
    {
        // Must be set before PostGain, which does nothing while it is false.
        started_ = true;
        PostGain(); // a mute or volume set before the device opened
        Log::Info("audio: " + output_->Describe());
        return true;
    }
    Log::Warning("audio: " + status.Error() + "; the game plays silent");
    output_.reset();
    return false;
}

SoundHandle AudioEngine::Load(std::string name, std::vector<float> samples)
{
    if (SoundHandle found = Find(name); found.Valid())
        return found;
    // The last index given out is 65534, because 65535 is kNone.
    ZR_ASSERT(clips_.size() < SoundHandle::kNone, "too many sounds");
    clips_.push_back(std::make_unique<const Clip>(Clip{std::move(name), std::move(samples)}));
    return SoundHandle{uint16_t(clips_.size() - 1)};
}

SoundHandle AudioEngine::Find(std::string_view name) const
{
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i]->name == name)
            return SoundHandle{uint16_t(i)};
    return {};
}

uint32_t AudioEngine::LengthInFrames(SoundHandle sound) const
{
    return sound.index < clips_.size() ? uint32_t(clips_[sound.index]->samples.size()) : 0;
}

void AudioEngine::Play(SoundHandle sound, float volume)
{
    // An empty handle holds 0xffff, which is past every clip, so the range test covers it too.
    if (!started_ || sound.index >= clips_.size())
        return;
    const std::vector<float>& samples = clips_[sound.index]->samples;
    mixer_.Play({samples.data(), uint32_t(samples.size())}, volume);
}

void AudioEngine::SetMasterVolume(float volume)
{
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    PostGain();
}

void AudioEngine::SetMuted(MuteReason reason, bool muted)
{
    // Each reason has its own bit: with Settings (1) and Ad (2) both set muted_ is 3, and clearing
    // Ad leaves 1, still silent.
    const auto bit = uint8_t(reason);
    muted_ = muted ? uint8_t(muted_ | bit) : uint8_t(muted_ & ~bit);
    PostGain();
}

bool AudioEngine::Muted(MuteReason reason) const { return (muted_ & uint8_t(reason)) != 0; }

float AudioEngine::EffectiveGain() const { return muted_ != 0 ? 0.0f : masterVolume_; }

void AudioEngine::PostGain()
{
    if (started_)
        mixer_.SetMasterGain(EffectiveGain());
}

void AudioEngine::Install(AudioEngine* engine) { current = engine; }

AudioEngine* AudioEngine::Current() { return current; }
} // namespace zr
