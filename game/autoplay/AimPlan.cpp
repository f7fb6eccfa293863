// AimPlan. Distances are world units along the ground; at the walking speed of the
// shipped levels' rig (its `_followSpeed`), the look-ahead below is about three seconds.
#include "game/autoplay/AimPlan.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/autoplay/detail/AimDrag.h"
#include "game/combat/ExplosiveObject.h"
#include "game/player/TouchTable.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game
{
namespace
{
constexpr float kRigClearance = 1.0f; // the rig's radius and a margin to each side
constexpr float kLookAhead = 16.0f;   // lanes are judged over this stretch ahead
constexpr float kLookBehind = 1.0f;   // and this much behind, until a hazard is passed
constexpr float kDodgeAhead = 8.0f;   // threats this near are walked around, not at
constexpr float kSafeWalk = 12.0f;    // walking at a target crosses no hazard this far
constexpr float kLaneReach = 3.0f;    // lanes lie within ± this of the centre line
constexpr float kLaneStep = 0.25f;
constexpr size_t kLaneCount = 2 * size_t(kLaneReach / kLaneStep) + 1;
constexpr float kKeepLane = 0.5f;     // weight of staying near the lane already chosen
constexpr float kSteerAhead = 5.0f;   // steering aims at the lane this far ahead
constexpr float kAimMargin = 1.0f;    // degrees kept inside the aim limit
constexpr float kCoinReach = 12.0f;   // coins this near ahead draw the lane
constexpr float kPickupReach = 20.0f; // guns and bonuses draw it from farther
constexpr float kBlastMargin = 0.5f;  // a threat must lie this well inside a blast

struct LaneCost
{
    float cost;
    float x;
};

// A total order, so the choice is defined for any cost: a cost that is no number (from a
// pose that is none) ranks after every number; equal costs, the lane further left first.
bool CheaperLane(const LaneCost& a, const LaneCost& b)
{
    const bool aNumber = !std::isnan(a.cost), bNumber = !std::isnan(b.cost);
    if (aNumber != bNumber)
        return aNumber;
    if (aNumber && a.cost != b.cost)
        return a.cost < b.cost;
    return a.x < b.x;
}

bool Shown(const zr::GameObject& object)
{
    if (!object.ActiveInHierarchy())
        return false;
    const zr::Collider* collider = object.GetComponent<zr::Collider>();
    return collider != nullptr && collider->IsEnabled();
}
// Every object whose tag the TouchTable gives the bot's `reading`, row by row.
void CollectRead(zr::World& world, BotReading reading, std::vector<zr::Ref<zr::GameObject>>& out)
{
    for (const TouchRow& row : TouchTable::Rows())
        if (row.bot == reading)
            for (zr::GameObject* object : world.FindAllWithTag(row.tag))
                out.emplace_back(object);
}
void CollectBarrels(zr::GameObject& object, std::vector<zr::Ref<ExplosiveObject>>& out)
{
    if (ExplosiveObject* barrel = object.GetComponent<ExplosiveObject>())
        out.emplace_back(barrel);
    for (zr::Transform* child : object.GetTransform().Children())
        CollectBarrels(child->GetGameObject(), out);
}
} // namespace

void AimPlan::Scan(zr::World& world)
{
    threats_.Scan(world);
    hazards_.Scan(world);
    barrels_.clear();
    coins_.clear();
    pickups_.clear();
    CollectRead(world, BotReading::Coin, coins_);
    CollectRead(world, BotReading::Pickup, pickups_);
    for (zr::GameObject* root : world.Roots())
        CollectBarrels(*root, barrels_);
    lane_ = 0.0f;
}

float AimPlan::TargetYaw(const glm::vec3& rig, float limit)
{
    ChooseLane(rig);
    float reach = std::max(0.0f, limit - kAimMargin);
    if (std::optional<float> yaw = ShootYaw(rig, reach))
        return *yaw;
    return SteerYaw(rig, reach);
}

std::optional<float> AimPlan::ShootYaw(const glm::vec3& rig, float limit) const
{
    if (std::optional<float> barrel = BarrelYaw(rig, limit))
        return barrel;
    std::optional<Threat> threat = threats_.NearestWhere(rig, kThreatRange, limit, [&](const Threat& t) {
        return t.distance >= kDodgeAhead && SafeToWalkAt(rig, t.yaw, kSafeWalk);
    });
    if (!threat)
        return std::nullopt;
    return threat->yaw;
}

// The nearest intact barrel ahead, in range and reach, with a live threat well inside its blast.
std::optional<float> AimPlan::BarrelYaw(const glm::vec3& rig, float limit) const
{
    std::optional<float> best;
    float bestDistance = INFINITY;
    for (const zr::Ref<ExplosiveObject>& ref : barrels_)
    {
        const ExplosiveObject* barrel = ref.get();
        if (barrel == nullptr || barrel->IsActivated() || !barrel->GetGameObject().ActiveInHierarchy())
            continue;
        glm::vec3 at = barrel->GetTransform().Position();
        float distance = glm::length(glm::vec2(at.x - rig.x, at.z - rig.z));
        float yaw = AimDrag::Bearing(rig, at);
        if (at.z <= rig.z || distance > kThreatRange || distance >= bestDistance || std::abs(yaw) > limit)
            continue;
        float blast = barrel->BoomRadius() - kBlastMargin;
        if (threats_.ClosestDistance(at) <= blast && SafeToWalkAt(rig, yaw, kSafeWalk))
        {
            best = yaw;
            bestDistance = distance;
        }
    }
    return best;
}

// Walking `distance` at `yaw` crosses no deadly ground, and no threat about to be reached.
bool AimPlan::SafeToWalkAt(const glm::vec3& rig, float yaw, float distance) const
{
    if (!hazards_.PathClear(rig, yaw, distance, kRigClearance))
        return false;
    glm::vec2 heading(std::sin(glm::radians(yaw)), std::cos(glm::radians(yaw)));
    // The stretches below all lie between the walk's ends: with no threat near that box,
    // none of them is blocked.
    float reach = std::min(distance, kDodgeAhead);
    glm::vec2 start(rig.x, rig.z);
    glm::vec2 end = start + heading * reach;
    if (!threats_.BlocksAny(rig, std::min(start.x, end.x), std::max(start.x, end.x), kRigClearance,
                            std::min(start.y, end.y) - HazardScan::kPathStep,
                            std::max(start.y, end.y) + HazardScan::kPathStep))
        return true;
    for (float along = 0.0f; along <= reach; along += HazardScan::kPathStep)
    {
        float x = rig.x + heading.x * along;
        float z = rig.z + heading.y * along;
        if (threats_.Blocks(rig, x, kRigClearance, z - HazardScan::kPathStep, z + HazardScan::kPathStep))
            return false;
    }
    return true;
}

// The open lane with the least cost: near the preferred lane, and near the one kept; of
// lanes that cost the same, the one furthest left. Lanes are tried from the cheapest, so
// the first open one is the choice. No open lane keeps the old one.
void AimPlan::ChooseLane(const glm::vec3& rig)
{
    const float preferred = PreferredLane(rig);
    std::array<LaneCost, kLaneCount> lanes;
    size_t count = 0;
    for (float x = -kLaneReach; x <= kLaneReach + 1e-3f; x += kLaneStep)
    {
        ZR_ASSERT(count < lanes.size(), "the lanes fit their list");
        lanes[count++] = LaneCost{std::abs(x - preferred) + kKeepLane * std::abs(x - lane_), x};
    }
    std::sort(lanes.begin(), lanes.begin() + std::ptrdiff_t(count), CheaperLane);
    for (size_t i = 0; i < count; ++i)
        if (LaneOpen(rig, lanes[i].x))
        {
            lane_ = lanes[i].x;
            return;
        }
}

// Clear over the stretch ahead, and the way there crosses nothing deadly.
bool AimPlan::LaneOpen(const glm::vec3& rig, float x) const
{
    return hazards_.LaneClear(x, kRigClearance, rig.z - kLookBehind, rig.z + kLookAhead) &&
           !threats_.Blocks(rig, x, kRigClearance, rig.z, rig.z + kDodgeAhead) &&
           SafeToWalkAt(rig, YawToward(rig, x), glm::length(glm::vec2(x - rig.x, kSteerAhead)));
}

float AimPlan::YawToward(const glm::vec3& rig, float lane)
{
    return glm::degrees(std::atan2(lane - rig.x, kSteerAhead));
}

// The lane of the nearest gun or bonus ahead within reach whose way is clear, else that
// of such a coin, else the centre.
float AimPlan::PreferredLane(const glm::vec3& rig) const
{
    if (std::optional<float> lane = PickupLane(rig, pickups_, kPickupReach))
        return *lane;
    return PickupLane(rig, coins_, kCoinReach).value_or(0.0f);
}

std::optional<float> AimPlan::PickupLane(const glm::vec3& rig, const std::vector<zr::Ref<zr::GameObject>>& pickups,
                                         float reach) const
{
    std::optional<float> lane;
    float nearest = reach;
    for (const zr::Ref<zr::GameObject>& ref : pickups)
    {
        const zr::GameObject* pickup = ref.get();
        if (pickup == nullptr || !Shown(*pickup))
            continue;
        glm::vec3 at = pickup->GetTransform().Position();
        float ahead = at.z - rig.z;
        if (ahead <= 0.0f || ahead >= nearest || std::abs(at.x) > kLaneReach)
            continue;
        if (hazards_.LaneClear(at.x, kRigClearance, rig.z - kLookBehind, at.z + kLookBehind))
        {
            lane = at.x;
            nearest = ahead;
        }
    }
    return lane;
}

float AimPlan::SteerYaw(const glm::vec3& rig, float limit) const
{
    return std::clamp(YawToward(rig, lane_), -limit, limit);
}
} // namespace game
