// AimPlan: where the bot aims each frame, and so where the rig walks, since the rig walks
// along its aim. A person playing does three things, in this order of urgency:
//   1. shoots what can be shot from far enough away: a barrel with live threats inside
//      its blast first, else the nearest live threat ahead, but only while walking at it
//      crosses no deadly ground for a while and it is not yet close;
//   2. otherwise steers into a lane: one clear of deadly ground (rails, spikes) over the
//      stretch ahead and of threats about to be reached, as near as possible to a coin
//      ahead (a gun or a bonus first, then money) or else to the centre line, and not
//      far from the lane it is already in, one that it can reach without crossing any;
//   3. comes back to the centre once the way there is clear.
// Every choice is a function of the world's state and of the lane kept from the frame
// before, so a run is reproducible from the World's seed. Nothing is allocated per frame.
#pragma once

#include "engine/core/Ref.h"
#include "game/autoplay/HazardScan.h"
#include "game/autoplay/ThreatScan.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace zr
{
class GameObject;
class World;
} // namespace zr

namespace game
{
class ExplosiveObject;

class AimPlan
{
public:
    static constexpr float kThreatRange = 40.0f; // as far as the shipped bullet flies

    // Collects what the scene now in `world` holds: threats, deadly ground, barrels, coins.
    void Scan(zr::World& world);
    // Reads where the threats stand now; TargetYaw and Threats() answer for this moment.
    void Refresh() { threats_.Refresh(); }
    // The yaw to aim at, within ± `limit`, for a rig standing at `rig`.
    float TargetYaw(const glm::vec3& rig, float limit);

    const ThreatScan& Threats() const { return threats_; }
    const HazardScan& Hazards() const { return hazards_; }
    float Lane() const { return lane_; }

private:
    std::optional<float> ShootYaw(const glm::vec3& rig, float limit) const;
    std::optional<float> BarrelYaw(const glm::vec3& rig, float limit) const;
    bool SafeToWalkAt(const glm::vec3& rig, float yaw, float distance) const;
    void ChooseLane(const glm::vec3& rig);
    bool LaneOpen(const glm::vec3& rig, float x) const;
    float PreferredLane(const glm::vec3& rig) const;
    std::optional<float> PickupLane(const glm::vec3& rig, const std::vector<zr::Ref<zr::GameObject>>& pickups,
                                    float reach) const;
    static float YawToward(const glm::vec3& rig, float lane);
    float SteerYaw(const glm::vec3& rig, float limit) const;

    ThreatScan threats_;
    HazardScan hazards_;
    std::vector<zr::Ref<ExplosiveObject>> barrels_;
    std::vector<zr::Ref<zr::GameObject>> coins_;
    std::vector<zr::Ref<zr::GameObject>> pickups_; // guns and bonuses
    float lane_ = 0.0f;
};
} // namespace game
