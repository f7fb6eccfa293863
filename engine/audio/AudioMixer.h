// AudioMixer: sums short mono sounds into the output's interleaved float frames. The
// game thread only posts commands (play, master gain) into a fixed single-producer,
// single-consumer ring; the output's thread (or the web page's audio callback on the
// main thread) drains them at the start of each `Mix`. Nothing allocates after
// construction, on either side; voices are a fixed array, so a full mixer takes over the
// voice that has played longest. Every output sample is the exact sum of the voices
// times the master gain, clamped to -1 … 1, so loud moments clip instead of wrapping.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace zr
{
struct SoundSamples
{
    const float* data = nullptr; // mono, AudioMixer::kSampleRate; outlives every voice that plays it
    uint32_t length = 0;
};

class AudioMixer
{
public:
    static constexpr int kSampleRate = 44100; // Hz; every back end delivers this rate
    static constexpr int kMaxVoices = 32;
    static constexpr size_t kCommandCapacity = 256;  // a power of two
    static constexpr uint32_t kGainRampFrames = 256; // ~6 ms: a gain change never clicks

    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Game thread. False when the command ring is full (the output has stalled).
    bool Play(SoundSamples sound, float volume);
    bool SetMasterGain(float gain);
    // Game thread: the voices playing at the end of the last Mix.
    int ActiveVoices() const { return activeVoices_.load(std::memory_order_relaxed); }

    // Output thread: writes `frames` frames of `channels` interleaved samples.
    void Mix(float* out, size_t frames, int channels);

private:
    enum class CommandKind : uint8_t
    {
        Play,
        MasterGain
    };
    struct Command
    {
        CommandKind kind = CommandKind::Play;
        SoundSamples sound;
        float value = 0.0f;
    };
    struct Voice
    {
        SoundSamples sound;
        uint32_t position = 0;
        float volume = 0.0f;
        bool active = false;
    };

    bool Post(const Command& command);
    void DrainCommands();
    void StartVoice(const Command& command);
    float NextSample();
    float RampGain();

    std::array<Command, kCommandCapacity> commands_{};
    std::atomic<size_t> head_{0}; // written by the game thread
    std::atomic<size_t> tail_{0}; // written by the output thread
    std::atomic<int> activeVoices_{0};

    // Output thread only.
    std::array<Voice, kMaxVoices> voices_{};
    float gain_ = 1.0f;
    float targetGain_ = 1.0f;
    float gainStep_ = 0.0f;
    uint32_t rampLeft_ = 0;
};
} // namespace zr
