// The game's own session, as `ziprun sim --level N --autoplay --data-dir (fresh)` runs it
// (through the sim command: the SDK layer, the services' stand-ins, the event log on
// disk, the log kept for the report), takes nothing from the heap in any steady frame:
// from one second after the level's load to the frame before its finish or death,
// the frames that store a service's event (the SDK's replies, the ad service's loads and
// the rewarded video's availability) among them. Counted through a replaced global
// operator new. A failure names the frames that allocated, marked "event" where one was
// stored.
#include "AppSetup.h"
#include "AssetsOption.h"
#include "Commands.h"
#include "WindowCommand.h"

#include "engine/core/FrameObserver.h"
#include "engine/core/World.h"
#include "engine/storage/EventLog.h"
#include "game/autoplay/LevelWatch.h"
#include "game/autoplay/ShippedLevels.h"
#include "tests/common/AllocationCounter.h"
#include "tests/common/ScratchFolder.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
constexpr uint64_t kWarmFrames = 60; // after the load: first spawns, the tap
constexpr uint64_t kFrameCap = 5 * 60 * 60;

// Sorts each frame of the run into load, steady (with events or not) and the level's end.
class SteadyFrames final : public zr::FrameObserver
{
public:
    int steady = 0;
    int eventFrames = 0;
    std::string allocating;

    void BeforeFrame(zr::World& world) override
    {
        if (!watch_)
            watch_.emplace(world);
        sceneBefore_ = world.ActiveSceneName();
        eventsBefore_ = zr::EventLog::AppendedInProcess();
        newBefore_ = zr::test::AllocationCounter::Count();
    }

    bool AfterFrame(zr::World& world) override
    {
        const size_t made = zr::test::AllocationCounter::Count() - newBefore_;
        const bool event = zr::EventLog::AppendedInProcess() != eventsBefore_;
        watch_->Sample();
        if (!loadedAt_ && world.ActiveSceneName() != sceneBefore_ &&
            world.ActiveSceneName() != game::ShippedLevels::kBootScene)
            loadedAt_ = frames_;
        else if (loadedAt_ && frames_ >= *loadedAt_ + kWarmFrames && !watch_->EndTime().has_value())
            Count(made, event);
        ++frames_;
        return !watch_->Ended() && frames_ < kFrameCap;
    }

private:
    void Count(size_t made, bool event)
    {
        ++steady;
        eventFrames += event ? 1 : 0;
        if (made > 0)
            allocating += std::string(event ? " event" : "") + " frame " + std::to_string(frames_) + ": " +
                          std::to_string(made) + ";";
    }

    std::optional<game::LevelWatch> watch_;
    std::string sceneBefore_;
    uint64_t eventsBefore_ = 0;
    size_t newBefore_ = 0;
    uint64_t frames_ = 0;
    std::optional<uint64_t> loadedAt_;
};

class SessionAllocation : public ::testing::TestWithParam<int>
{
};

TEST_P(SessionAllocation, NoSteadyFrameOfTheSimSessionAllocatesEventsIncluded)
{
    ziprun::RegisterAllComponents();
    zr::test::ScratchFolder folder;
    SteadyFrames frames;
    CLI::App app; // as main builds it
    int exitCode = 0;
    ziprun::WindowFlags window;
    ziprun::AddSimCommand(app, exitCode, window.shared, &frames);
    ziprun::AddWindowOptions(app, window);
    ziprun::AddAssetsOption(app);
    const std::string line = "sim --level " + std::to_string(GetParam()) + " --autoplay --data-dir " +
                             folder.Path().string() + " --report " + (folder.Path() / "report.json").string();
    zr::test::AllocationCounter::Start();
    EXPECT_NO_THROW(app.parse(line, false));
    zr::test::AllocationCounter::Stop();
    EXPECT_EQ(exitCode, 0);
    EXPECT_GT(frames.steady, 600);
    EXPECT_GE(frames.eventFrames, 4) << "the SDK's replies and the ad service's events come in play";
    EXPECT_TRUE(frames.allocating.empty()) << "Level" << GetParam() << " allocated in" << frames.allocating;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SessionAllocation, ::testing::Values(1, 10),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });
} // namespace
