// CourseCheck: the deadly volumes are reduced to their world boxes; a side is closed when
// the z intervals of the boxes lying wholly on that side of the rig's start join up over
// [start z, finish z]. The first gap found is named, so the designer knows where to look.
#include "game/flow/CourseCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/AssetPath.h"
#include "engine/scene/AssetSceneProvider.h"
#include "engine/scene/SceneFile.h"
#include "game/flow/FinishZone.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelHint.h"
#include "game/player/DeadlyBox.h"
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace game
{
namespace
{
using Interval = std::pair<float, float>; // along z

// The deadly boxes wholly on one side (-1 left, +1 right) of x, as z intervals.
std::vector<Interval> SideIntervals(zr::World& world, float x, int side)
{
    std::vector<Interval> intervals;
    for (const DeadlyBox& box : DeadlyBox::InWorld(world, true))
        if ((side < 0 && box.max.x < x) || (side > 0 && box.min.x > x))
            intervals.emplace_back(box.min.z, box.max.z);
    std::sort(intervals.begin(), intervals.end());
    return intervals;
}

// The first stretch of [from, to] that no interval covers.
std::optional<Interval> FirstGap(const std::vector<Interval>& intervals, float from, float to)
{
    float reached = from;
    for (const Interval& interval : intervals)
    {
        if (interval.first > reached)
            return Interval{reached, std::min(interval.first, to)};
        reached = std::max(reached, interval.second);
        if (reached >= to)
            return std::nullopt;
    }
    return Interval{reached, to};
}

std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(value));
    return text;
}
} // namespace

void CourseCheck::CheckLevel(zr::World& world, const std::string& file, zr::ProblemList& problems)
{
    const Player* rig = Player::Instance.get();
    const GameController* controller = GameController::Instance.get();
    const zr::GameObject* finish = world.FindWithTag("Finish");
    if (rig == nullptr || controller == nullptr || finish == nullptr)
        return;
    if (std::abs(controller->BorderY) >= kMaxAimLimit)
        problems.Add({file, controller->GetGameObject().Path(), "GameController.BorderY",
                      "an aim limit of 90 degrees or more lets the rig walk back along the course"});
    if (!LevelHint::Instance)
        problems.Add({file, {}, {}, "the level has no LevelHint: its start panel needs a hint of its own"});
    glm::vec3 start = rig->GetTransform().Position();
    float finishZ = finish->GetTransform().Position().z;
    for (int side : {-1, 1})
    {
        std::optional<Interval> gap = FirstGap(SideIntervals(world, start.x, side), start.z, finishZ);
        if (gap)
            problems.Add({file,
                          {},
                          {},
                          std::string("the course is not closed on the ") + (side < 0 ? "left" : "right") +
                              " between z " + Number(gap->first) + " and " + Number(gap->second) +
                              ": no deadly bound (tagged \"Death\", with a DeathZone) there"});
    }
}

std::optional<double> CourseCheck::PlayTimeBound(zr::World& world)
{
    const Player* rig = Player::Instance.get();
    const GameController* controller = GameController::Instance.get();
    const FinishZone* zone = FinishZone::Instance.get();
    const zr::GameObject* finish = world.FindWithTag("Finish");
    if (rig == nullptr || controller == nullptr || zone == nullptr || finish == nullptr)
        return std::nullopt;
    double length = double(finish->GetTransform().Position().z - rig->GetTransform().Position().z);
    double progress = double(rig->WalkSpeed()) * std::cos(glm::radians(double(std::abs(controller->BorderY))));
    if (!(progress > 0.0) || std::abs(controller->BorderY) >= kMaxAimLimit)
        return std::nullopt; // an open course has no bound
    return length / progress + double(zone->UpTime) + double(zone->LineTime);
}

void CourseCheck::CheckDirectory(const std::filesystem::path& assetDir, zr::ProblemList& problems)
{
    zr::AssetSceneProvider provider(assetDir);
    for (const std::string& name : zr::ListAssetNames(assetDir / "scenes"))
    {
        zr::World world(zr::WorldSettings{});
        world.SetSceneProvider(&provider);
        if (world.LoadSceneNow(name))
            CheckLevel(world, zr::SceneFile::DisplayName(name), problems);
    }
}
} // namespace game
