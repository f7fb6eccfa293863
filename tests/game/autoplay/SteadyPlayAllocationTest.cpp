// The bot plays shipped levels headless (the first, a finale's wall of blocks, one with
// explosives) and no steady frame allocates: from one second after the level's load to
// the frame before its finish or death, leaving out the frames that store a service's
// event (JSON records). Counted through a replaced global operator new. A failure names
// the frames that allocated: something in play reached the heap again (a list grown in
// the middle of the level, an object woken without its storage made at load).
#include "engine/storage/EventLog.h"
#include "tests/common/AllocationCounter.h"
#include "tests/game/autoplay/ShippedRun.h"

#include <gtest/gtest.h>

#include <string>

namespace game
{
namespace
{
constexpr int kWarmFrames = 60; // after the load: first spawns, the tap

class SteadyPlayAllocation : public ::testing::TestWithParam<int>
{
};

TEST_P(SteadyPlayAllocation, NoSteadyFrameAllocates)
{
    autoplaytest::ShippedRun run;
    run.StartLevel(GetParam(), AutoplayGoal{});
    run.Step(kWarmFrames);
    std::string allocating;
    int steady = 0;
    zr::test::AllocationCounter::Start();
    for (int frame = 0; frame < autoplaytest::kFrameCap && !run.Watch().EndTime().has_value(); ++frame)
    {
        size_t before = zr::test::AllocationCounter::Count();
        uint64_t events = zr::EventLog::AppendedInProcess();
        run.Step();
        size_t made = zr::test::AllocationCounter::Count() - before;
        if (run.Watch().EndTime().has_value() || zr::EventLog::AppendedInProcess() != events)
            continue;
        ++steady;
        if (made > 0)
            allocating += " frame " + std::to_string(kWarmFrames + frame) + ": " + std::to_string(made) + ";";
    }
    zr::test::AllocationCounter::Stop();
    EXPECT_GT(steady, 600) << autoplaytest::Describe(run.Watch());
    EXPECT_TRUE(allocating.empty()) << "Level" << GetParam() << " allocated in" << allocating;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SteadyPlayAllocation, ::testing::Values(1, 10, 18),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });
} // namespace
} // namespace game
