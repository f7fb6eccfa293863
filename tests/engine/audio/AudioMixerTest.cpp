/*
 * Drives AudioMixer directly, with constant-valued sounds so that the expected output is simple
 * arithmetic. Play and SetMasterGain are called first, and Mix then produces the samples and moves
 * the voices forward. Output is interleaved, so in stereo frame n starts at index 2 * n.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zr;

namespace
{
std::vector<float> Constant(float value, size_t length) { return std::vector<float>(length, value); }

// The result points into the caller's vector, so each test keeps that vector alive and unresized
// for as long as it mixes.
SoundSamples Of(const std::vector<float>& samples) { return {samples.data(), uint32_t(samples.size())}; }

// Mixes `frames` stereo frames and returns them.
std::vector<float> MixStereo(AudioMixer& mixer, size_t frames)
{
    // The fill value of -7 lies outside the output range of -1 to 1, so a sample that Mix failed
    // to write cannot pass for a real one.
    std::vector<float> out(frames * 2, -7.0f);
    mixer.Mix(out.data(), frames, 2);
    return out;
}
} // namespace

TEST(AudioMixer, TwoSoundsSumAndLoudSumsClipToTheRange)
{
    struct Case
    {
        float a, volumeA, b, volumeB, expected;
    };
    const Case cases[] = {
        {0.25f, 1.0f, 0.25f, 1.0f, 0.5f},  // quiet sounds add exactly
        {0.5f, 0.5f, -0.5f, 1.0f, -0.25f}, // per-voice volume, opposite signs
        {0.8f, 1.0f, 0.8f, 1.0f, 1.0f},    // 1.6 clips to 1
        {-0.9f, 1.0f, -0.9f, 1.0f, -1.0f}, // and -1.8 to -1
        {0.5f, 0.0f, 0.5f, 0.0f, 0.0f},    // volume 0 is silent
    };
    for (const Case& c : cases)
    {
        AudioMixer mixer;
        // Both sounds are twice as long as the mixed block, so neither ends while its sum is
        // checked.
        std::vector<float> a = Constant(c.a, 64), b = Constant(c.b, 64);
        mixer.Play(Of(a), c.volumeA);
        mixer.Play(Of(b), c.volumeB);
        std::vector<float> out = MixStereo(mixer, 32);
        for (float sample : out)
            ASSERT_FLOAT_EQ(sample, c.expected) << c.a << " × " << c.volumeA << " + " << c.b << " × " << c.volumeB;
    }
}

TEST(AudioMixer, NothingPlayingIsSilence)
{
    AudioMixer mixer;
    for (float sample : MixStereo(mixer, 100))
        EXPECT_EQ(sample, 0.0f);
}

TEST(AudioMixer, AFinishedSoundFreesItsVoiceAndIsFollowedBySilence)
{
    AudioMixer mixer;
    std::vector<float> sound = Constant(0.5f, 10);
    mixer.Play(Of(sound), 1.0f);
    std::vector<float> out = MixStereo(mixer, 16);
    // Ten samples fill frames 0 to 9: frame 9 is the last with sound and frame 10 the first after
    // the end.
    EXPECT_EQ(out[2 * 9], 0.5f);
    EXPECT_EQ(out[2 * 10], 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(AudioMixer, AFullMixerTakesOverTheVoiceThatPlayedLongest)
{
    AudioMixer mixer;
    std::vector<float> longest = Constant(0.01f, 1000);
    std::vector<float> others = Constant(0.0f, 1000);
    mixer.Play(Of(longest), 1.0f);
    MixStereo(mixer, 10); // the first voice is now the oldest
    // Starts at 1 because the first voice already holds a place; together they fill the mixer
    // exactly.
    for (int i = 1; i < AudioMixer::kMaxVoices; ++i)
        mixer.Play(Of(others), 1.0f);
    MixStereo(mixer, 1);
    EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::kMaxVoices);
    // The newcomer is as silent as the others, so any sound left in the output could come from the
    // 0.01 voice alone.
    std::vector<float> newcomer = Constant(0.0f, 1000);
    mixer.Play(Of(newcomer), 1.0f);
    std::vector<float> out = MixStereo(mixer, 1);
    EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::kMaxVoices);
    EXPECT_EQ(out[0], 0.0f); // the only audible voice was the one replaced
}

TEST(AudioMixer, MasterGainRampsToItsTargetWithoutAJump)
{
    AudioMixer mixer;
    // With every sample at 1.0 and volume 1, the output is the master gain itself, frame by frame.
    std::vector<float> sound = Constant(1.0f, 4 * AudioMixer::kGainRampFrames);
    mixer.Play(Of(sound), 1.0f);
    mixer.SetMasterGain(0.0f);
    std::vector<float> out = MixStereo(mixer, 2 * AudioMixer::kGainRampFrames);
    for (size_t frame = 1; frame < 2 * AudioMixer::kGainRampFrames; ++frame)
    {
        EXPECT_LE(out[2 * frame], out[2 * (frame - 1)]);
        EXPECT_LT(out[2 * (frame - 1)] - out[2 * frame], 0.01f) << "a step, not a ramp, at frame " << frame;
    }
    // The ramp takes exactly kGainRampFrames frames, so its last frame is already at the target.
    EXPECT_EQ(out[2 * (AudioMixer::kGainRampFrames - 1)], 0.0f);
    EXPECT_EQ(out.back(), 0.0f);
}

TEST(AudioMixer, MonoOutputGetsOneSamplePerFrame)
{
    AudioMixer mixer;
    std::vector<float> sound = Constant(0.5f, 4);
    mixer.Play(Of(sound), 1.0f);
    // The buffer has one sample more than the five frames asked for; its untouched -7 shows that
    // Mix writes nothing past them. The fifth frame is silence after the four-sample sound.
    std::vector<float> out(6, -7.0f);
    mixer.Mix(out.data(), 5, 1);
    EXPECT_EQ(out, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0.0f, -7.0f}));
}

TEST(AudioMixer, AFullCommandRingRefusesInsteadOfOverwriting)
{
    AudioMixer mixer;
    std::vector<float> sound = Constant(0.1f, 4);
    // Without a Mix call nothing takes commands out of the ring, so these fill every slot.
    for (size_t i = 0; i < AudioMixer::kCommandCapacity; ++i)
        ASSERT_TRUE(mixer.Play(Of(sound), 1.0f));
    EXPECT_FALSE(mixer.Play(Of(sound), 1.0f));
    // Mixing a single frame is enough to drain the ring and make room for new commands.
    MixStereo(mixer, 1);
    EXPECT_TRUE(mixer.Play(Of(sound), 1.0f));
}
