// PageStatus: the read-only status object of the page (window.ziprun.status), written
// after every frame for tests and tools: the scene, the level's outcome ("running", "won",
// "lost"), whether play is on, the level number, money total and shop tiers of the progress store,
// the step count, the pictures drawn and the time their steps took, the levels that ended
// so far this page ("Level1:won", so a short-lived panel is never missed), the rig's heading, the live bullets, and
// where the start panel and the win and lose buttons can be tapped (drawing-buffer pixels, origin bottom-left, y up).
// The SDK layer shows through it too: the active test group (absent before the bootstrap)
// and each record the stand-ins added to the event log since the last picture, which the
// page keeps as its list of events.
// The level watch samples after every step, not once per picture: a picture of several
// steps can show a level's end panel and load the next scene, and that end is still listed.
// It reads the world the way the reports do (LevelWatch, LevelControls) and calls no game code.
#pragma once

#include "game/autoplay/LevelWatch.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zr
{
class EventLog;
class World;
struct PageFrame;
} // namespace zr

namespace ziprun
{
class PageStatus
{
public:
    PageStatus(zr::World& world, const zr::EventLog& events) : world_(world), events_(events) {}

    void AfterStep();
    void Publish(const zr::PageFrame& frame);
    // Shows the page's message for a start that failed (no WebGL 2, no scene...).
    static void Fail(const std::string& reason);

private:
    nlohmann::json NewEvents();

    zr::World& world_;
    const zr::EventLog& events_;
    int64_t eventsSeen_ = 0; // the sequence of the last record published
    std::optional<game::LevelWatch> watch_;
    double stepMsTotal_ = 0.0;
    uint64_t pictures_ = 0;          // animation frames that stepped
    std::vector<std::string> ended_; // "Level1:won", in the order the levels ended
};
} // namespace ziprun
