// Counts heap allocations through a replaced global operator new, to show that playing
// and mixing loaded sounds allocates nothing on either side of the mixer.
#include "engine/audio/AudioEngine.h"

#include "tests/common/AllocationCounter.h"
#include "tests/common/PulledAudioOutput.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zr;

using zr::test::PulledAudioOutput;

TEST(AudioAllocation, PlayingAndMixingLoadedSoundsAllocatesNothing)
{
    AudioEngine engine(std::make_unique<PulledAudioOutput>());
    ASSERT_TRUE(engine.Start());
    SoundHandle shot = engine.Load("shot", std::vector<float>(2000, 0.1f));
    SoundHandle coin = engine.Load("coin", std::vector<float>(500, 0.2f));
    std::vector<float> buffer(2 * 735); // one 60 Hz frame of stereo output
    zr::test::AllocationCounter::Start();
    for (int frame = 0; frame < 600; ++frame)
    {
        engine.Play(shot, 0.8f);
        if (frame % 7 == 0)
            engine.Play(coin);
        engine.SetMuted(MuteReason::Ad, frame % 100 < 50);
        engine.Mixer().Mix(buffer.data(), 735, 2);
    }
    EXPECT_EQ(zr::test::AllocationCounter::Stop(), 0u);
    EXPECT_GT(engine.Mixer().ActiveVoices(), 0);
}
