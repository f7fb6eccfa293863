/*
 * Renders short layered sounds and checks the resulting samples for length, peak, fade-out and
 * repeatability.
 */
#include "engine/audio/SoundSynth.h"

#include "engine/audio/AudioMixer.h"
#include "tests/common/PulledAudioOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace zr;

using zr::test::Peak;

TEST(SoundSynth, LengthCoversTheLatestLayerAndThePeakIsAsAsked)
{
    std::vector<float> sound = SoundSynth::Render(
        {{Wave::Sine, 440.0f, 440.0f, 0.0f, 0.1f}, {Wave::Noise, 0.0f, 0.0f, 0.2f, 0.1f, 0.0f, 1.0f, 1.0f, 2000.0f}},
        0.7f);
    // The noise layer starts at 0.2 s and lasts 0.1 s, so it ends last and sets the length. Start
    // and duration are turned into whole samples separately, because truncating their sum could
    // give a different count.
    EXPECT_EQ(sound.size(), size_t(0.2f * AudioMixer::kSampleRate) + size_t(0.1f * AudioMixer::kSampleRate));
    EXPECT_NEAR(Peak(sound), 0.7f, 1e-5f);
}

TEST(SoundSynth, EveryWaveSoundsAndEndsFadedOut)
{
    for (Wave wave : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle, Wave::Noise})
    {
        std::vector<float> sound = SoundSynth::Render({{wave, 300.0f, 600.0f, 0.0f, 0.05f}}, 1.0f);
        EXPECT_NEAR(Peak(sound), 1.0f, 1e-5f) << int(wave);
        EXPECT_LT(std::abs(sound.back()), 0.01f) << int(wave); // the decay reaches zero: no click
    }
}

TEST(SoundSynth, TheSameSeedGivesTheSameNoise)
{
    SynthLayer noise{Wave::Noise, 0.0f, 0.0f, 0.0f, 0.05f};
    EXPECT_EQ(SoundSynth::Render({noise}, 1.0f, 5), SoundSynth::Render({noise}, 1.0f, 5));
    // The last argument is the seed, the one thing that differs between these two renders.
    EXPECT_NE(SoundSynth::Render({noise}, 1.0f, 5), SoundSynth::Render({noise}, 1.0f, 6));
}
