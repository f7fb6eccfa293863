// AudioEngine: the game's sound, one per run. It keeps the sounds loaded at start-up
// (mono, AudioMixer::kSampleRate), the mixer and the output device. Playing a sound
// posts one command to the mixer and allocates nothing. The loudness that reaches the
// mixer is the master volume, or silence while any mute reason holds (the player's
// sound setting, an ad on screen); the mixer ramps between them so nothing clicks.
// With no output device (headless, no sound card) it says so in one log line and
// every call still works: the sounds are simply not heard.
//
// Game code reaches the installed engine through the static `Current()`; with none
// installed (tests, tools), playing does nothing.
#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zr
{
struct SoundHandle
{
    static constexpr uint16_t kNone = 0xffff;
    uint16_t index = kNone;
    bool Valid() const { return index != kNone; }
};

enum class MuteReason : uint8_t
{
    Settings = 1, // the player turned sound off
    Ad = 2,       // an interstitial or rewarded video is on screen
};

class AudioEngine
{
public:
    // `output` may be null: a run with no device at all (headless play).
    explicit AudioEngine(std::unique_ptr<AudioOutput> output);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Starts the output; false (after one log line) when there is none.
    bool Start();
    bool Audible() const { return started_; }

    // Start-up only: keeps the samples for the whole run. A name loaded twice keeps the first.
    SoundHandle Load(std::string name, std::vector<float> samples);
    SoundHandle Find(std::string_view name) const;
    uint32_t LengthInFrames(SoundHandle sound) const;

    void Play(SoundHandle sound, float volume = 1.0f);
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }
    void SetMuted(MuteReason reason, bool muted);
    bool Muted(MuteReason reason) const;
    // The gain the mixer is heading for: the master volume, or 0 while muted.
    float EffectiveGain() const;

    AudioMixer& Mixer() { return mixer_; }

    static void Install(AudioEngine* engine);
    static AudioEngine* Current();

private:
    struct Clip
    {
        std::string name;
        std::vector<float> samples;
    };
    void PostGain();

    AudioMixer mixer_;
    std::unique_ptr<AudioOutput> output_;
    std::vector<std::unique_ptr<const Clip>> clips_; // stable addresses: voices read them
    float masterVolume_ = 1.0f;
    uint8_t muted_ = 0; // MuteReason bits
    bool started_ = false;
};
} // namespace zr
