/*
 * Play and SetMasterGain queue commands through Post, and Mix applies them before it renders. For
 * each frame Mix advances the gain ramp and every active voice by one step, then copies the result
 * to all channels. The two sides share only the ring, its two counters and the active voice count.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Assert.h"

#include <algorithm>

namespace zr
{
static_assert((AudioMixer::kCommandCapacity & (AudioMixer::kCommandCapacity - 1)) == 0, "ring size a power of two");

bool AudioMixer::Play(SoundSamples sound, float volume)
{
    // NextSample reads a sample before it checks the length, so an empty sound must never become a
    // voice.
    if (sound.data == nullptr || sound.length == 0)
        return true; // nothing to hear
    return Post({CommandKind::Play, sound, std::clamp(volume, 0.0f, 1.0f)});
}

bool AudioMixer::SetMasterGain(float gain) { return Post({CommandKind::MasterGain, {}, std::clamp(gain, 0.0f, 1.0f)}); }

bool AudioMixer::Post(const Command& command)
{
    const size_t head = head_.load(std::memory_order_relaxed);
    // Both counters only count up and are masked on access: count 300 uses slot 44. Their
    // difference is the number of waiting commands.
    if (head - tail_.load(std::memory_order_acquire) == kCommandCapacity)
        return false;
    commands_[head & (kCommandCapacity - 1)] = command;
    // The release store comes after the slot is written, so a consumer that sees the new head also
    // sees the whole command.
    head_.store(head + 1, std::memory_order_release);
    return true;
}

void AudioMixer::DrainCommands()
{
    const size_t head = head_.load(std::memory_order_acquire);
    size_t tail = tail_.load(std::memory_order_relaxed);
    for (; tail != head; ++tail)
    {
        const Command& command = commands_[tail & (kCommandCapacity - 1)];
        if (command.kind == CommandKind::Play)
            StartVoice(command);
        else
        {
            targetGain_ = command.value;
            rampLeft_ = kGainRampFrames;
            // The ramp starts from the current gain, so a change in mid-ramp does not jump. From 1
            // to 0 the step is -1/256 per frame.
            gainStep_ = (targetGain_ - gain_) / float(kGainRampFrames);
        }
    }
    // Slots are handed back only after they have been read; Post may overwrite them from here on.
    tail_.store(tail, std::memory_order_release);
}

void AudioMixer::StartVoice(const Command& command)
{
    // A free voice, else the one that has played longest.
    Voice* chosen = &voices_[0];
    for (Voice& voice : voices_)
    {
        if (!voice.active)
        {
            chosen = &voice;
            break;
        }
        if (voice.position > chosen->position)
            chosen = &voice;
    }
    *chosen = Voice{command.sound, 0, command.value, true};
}

float AudioMixer::NextSample()
{
    float sum = 0.0f;
    for (Voice& voice : voices_)
    {
        if (!voice.active)
            continue;
        sum += voice.sound.data[voice.position] * voice.volume;
        if (++voice.position >= voice.sound.length)
            voice.active = false; // frees the voice for the next sound
    }
    return sum;
}

float AudioMixer::RampGain()
{
    if (rampLeft_ > 0)
    {
        // The last step assigns the target itself, so rounding in the added steps cannot leave the
        // gain slightly off.
        gain_ = --rampLeft_ == 0 ? targetGain_ : gain_ + gainStep_;
    }
    return gain_;
}

void AudioMixer::Mix(float* out, size_t frames, int channels)
{
    ZR_ASSERT(channels >= 1, "at least one output channel");
    DrainCommands();
    for (size_t frame = 0; frame < frames; ++frame)
    {
        const float gain = RampGain();
        const float sample = std::clamp(NextSample() * gain, -1.0f, 1.0f);
        for (int c = 0; c < channels; ++c)
            *out++ = sample;
    }
    int active = 0;
    for (const Voice& voice : voices_)
        active += voice.active ? 1 : 0;
    activeVoices_.store(active, std::memory_order_relaxed);
}
} // namespace zr
