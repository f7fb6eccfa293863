/*
 * Runs the AudioEngine without sound hardware: each engine gets a PulledAudioOutput or no output,
 * and the test then calls the mixer's Mix itself, standing in for the device. Load returns a
 * handle, Play starts it, and the outcome is read from mixed samples, from the gain or length the
 * engine reports, or from the log. Gain changes are ramped in the mixer, so tests that change the
 * gain mix two ramp lengths and judge the last sample.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/common/PulledAudioOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace zr;
using zr::test::PulledAudioOutput;

namespace
{
// Returns the last mono sample of the block, which is the one furthest past a gain ramp. `frames`
// must be at least 1, because back() on an empty vector is undefined.
float MixOne(AudioEngine& engine, size_t frames = 1)
{
    std::vector<float> out(frames);
    engine.Mixer().Mix(out.data(), frames, 1);
    return out.back();
}

size_t AudioLines(const MemoryLogSink& log)
{
    // Filtering on the prefix keeps log lines from other parts of the engine out of the count.
    return size_t(std::count_if(log.lines.begin(), log.lines.end(),
                                [](const MemoryLogSink::Line& l) { return l.text.starts_with("audio:"); }));
}
} // namespace

TEST(AudioEngine, WithoutADeviceItSaysSoOnceAndEveryCallStillWorks)
{
    struct Case
    {
        const char* name;
        std::unique_ptr<AudioOutput> output;
        const char* reason;
    };
    Case cases[] = {{"no output", nullptr, "no audio output"},
                    {"device missing", std::make_unique<PulledAudioOutput>(false), "no audio device (test)"}};
    // Taken by non-const reference because the output is a unique_ptr that has to be moved out
    // into the engine.
    for (Case& c : cases)
    {
        MemoryLogSink log;
        AudioEngine engine(std::move(c.output));
        EXPECT_FALSE(engine.Start()) << c.name;
        SoundHandle beep = engine.Load("beep", std::vector<float>(100, 0.5f));
        engine.Play(beep);
        engine.SetMuted(MuteReason::Ad, true);
        engine.SetMasterVolume(0.5f);
        EXPECT_FALSE(engine.Audible());
        // Counted after the load, play, mute and volume calls, so a call that repeated the message
        // would raise the count above one.
        EXPECT_EQ(AudioLines(log), 1u) << c.name;
        EXPECT_TRUE(log.Contains(c.reason)) << c.name;
        EXPECT_TRUE(log.Contains("silent")) << c.name;
    }
}

TEST(AudioEngine, SoundsAreFoundByNameAndLoadedOnce)
{
    AudioEngine engine(nullptr);
    SoundHandle a = engine.Load("a", std::vector<float>(10));
    SoundHandle b = engine.Load("b", std::vector<float>(20));
    // The second load offers 99 samples under a taken name and gets the first handle back; the
    // length checked below is still 10.
    EXPECT_EQ(engine.Load("a", std::vector<float>(99)).index, a.index);
    EXPECT_EQ(engine.Find("b").index, b.index);
    EXPECT_EQ(engine.LengthInFrames(a), 10u);
    EXPECT_FALSE(engine.Find("c").Valid());
    EXPECT_EQ(engine.LengthInFrames(SoundHandle{}), 0u);
}

TEST(AudioEngine, AnyMuteReasonSilencesAndTheMasterVolumeScales)
{
    struct Case
    {
        bool settings, ad;
        float master, expected;
    };
    const Case cases[] = {
        {false, false, 1.0f, 0.5f}, {false, false, 0.5f, 0.25f}, {true, false, 1.0f, 0.0f},
        {false, true, 1.0f, 0.0f},  {true, true, 1.0f, 0.0f},    {false, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        AudioEngine engine(std::make_unique<PulledAudioOutput>());
        ASSERT_TRUE(engine.Start());
        engine.SetMuted(MuteReason::Settings, c.settings);
        engine.SetMuted(MuteReason::Ad, c.ad);
        engine.SetMasterVolume(c.master);
        // The tone lasts four ramps and the mix covers two, so the sample read is past the ramp
        // yet inside the sound. A zero therefore comes from the gain and not from a tone that ran
        // out.
        engine.Play(engine.Load("tone", std::vector<float>(4 * AudioMixer::kGainRampFrames, 0.5f)));
        EXPECT_FLOAT_EQ(MixOne(engine, 2 * AudioMixer::kGainRampFrames), c.expected)
            << c.settings << c.ad << " " << c.master;
    }
}

TEST(AudioEngine, LiftingOneMuteLeavesTheOtherInForce)
{
    AudioEngine engine(std::make_unique<PulledAudioOutput>());
    ASSERT_TRUE(engine.Start());
    engine.SetMuted(MuteReason::Settings, true);
    engine.SetMuted(MuteReason::Ad, true);
    engine.SetMuted(MuteReason::Ad, false);
    // The gain is read without mixing, so this is the engine's target value and no ramp has to
    // pass first.
    EXPECT_EQ(engine.EffectiveGain(), 0.0f);
    engine.SetMuted(MuteReason::Settings, false);
    EXPECT_EQ(engine.EffectiveGain(), 1.0f);
}

TEST(AudioEngine, AMuteSetBeforeTheDeviceOpensHolds)
{
    AudioEngine engine(std::make_unique<PulledAudioOutput>());
    engine.SetMuted(MuteReason::Settings, true);
    ASSERT_TRUE(engine.Start());
    engine.Play(engine.Load("tone", std::vector<float>(4 * AudioMixer::kGainRampFrames, 0.5f)));
    EXPECT_EQ(MixOne(engine, 2 * AudioMixer::kGainRampFrames), 0.0f);
}

TEST(AudioEngine, AnAudioSourcePlaysAtItsOwnVolume)
{
    World world;
    AudioEngine engine(std::make_unique<PulledAudioOutput>());
    ASSERT_TRUE(engine.Start());
    // AudioSource is given no engine of its own; it plays through the installed one, which is why
    // clearing the pointer below silences it.
    AudioEngine::Install(&engine);
    SoundHandle tone = engine.Load("tone", std::vector<float>(8, 0.5f));
    AudioSource& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetVolume(0.5f);
    source.PlayOneShot(tone);
    // The 0.5 samples times the source volume of 0.5 give 0.25.
    EXPECT_FLOAT_EQ(MixOne(engine), 0.25f);
    AudioEngine::Install(nullptr);
    source.PlayOneShot(tone); // no engine: nothing happens
    EXPECT_EQ(engine.Mixer().ActiveVoices(), 1);
}
