// CourseCheck: the deadly volumes are reduced to their world boxes; a side is closed when
// the z intervals of the boxes lying wholly on that side of the rig's start join up over
// [start z, finish z]. The first gap found is named, so the designer knows where to look.
#include "game/flow/CourseCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/AssetPath.h"
#include "engine/scene/AssetSceneProvider.h"
#include "engine/scene/SceneFile.h"
#include "game/flow/GameController.h"
#include "game/player/DeathZone.h"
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

struct Box
{
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

Box WorldBox(const zr::BoxCollider& collider)
{
    const zr::Transform& transform = collider.GetGameObject().GetTransform();
    glm::vec3 half = collider.Size() * 0.5f;
    Box box{glm::vec3(INFINITY), glm::vec3(-INFINITY)};
    for (int corner = 0; corner < 8; ++corner)
    {
        glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        glm::vec3 point = transform.TransformPoint(collider.Center() + sign * half);
        box.min = glm::min(box.min, point);
        box.max = glm::max(box.max, point);
    }
    return box;
}

// The deadly boxes wholly on one side (-1 left, +1 right) of x, as z intervals.
std::vector<Interval> SideIntervals(zr::World& world, float x, int side)
{
    std::vector<Interval> intervals;
    for (zr::GameObject* object : world.FindAllWithTag("Death"))
    {
        const zr::BoxCollider* collider = object->GetComponent<zr::BoxCollider>();
        if (collider == nullptr || object->GetComponent<DeathZone>() == nullptr)
            continue;
        Box box = WorldBox(*collider);
        if ((side < 0 && box.max.x < x) || (side > 0 && box.min.x > x))
            intervals.emplace_back(box.min.z, box.max.z);
    }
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
    glm::vec3 start = rig->GetTransform().Position();
    float finishZ = finish->GetTransform().Position().z;
    for (int side : {-1, 1})
    {
        std::optional<Interval> gap = FirstGap(SideIntervals(world, start.x, side), start.z, finishZ);
        if (gap)
            problems.Add({file, {}, {},
                          std::string("the course is not closed on the ") + (side < 0 ? "left" : "right") +
                              " between z " + Number(gap->first) + " and " + Number(gap->second) +
                              ": no deadly bound (tagged \"Death\", with a DeathZone) there"});
    }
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
