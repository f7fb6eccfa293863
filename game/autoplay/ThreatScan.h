// ThreatScan: what the bot shoots at. The threats of a level are its objects tagged
// "Enemy" or "Destroy": the rig dies when it walks into one, and bullets remove them. A
// threat is live while its object is active in the hierarchy and carries an enabled
// collider of its own: a dying enemy and a breaking block switch theirs off (ragdoll
// bones and cells are other objects), so live means "can still kill the rig".
// The candidates are collected once per scene; each query only reads transforms and
// flags, so play allocates nothing per frame.
#pragma once

#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace zr
{
class GameObject;
class World;
} // namespace zr

struct Threat
{
    glm::vec3 position{0.0f};
    float yaw = 0.0f;      // bearing from the rig, degrees, + toward +x
    float distance = 0.0f; // on the ground plane
};

class ThreatScan
{
public:
    // Collects every object tagged "Enemy" or "Destroy" now in the world, active or not.
    void Scan(zr::World& world);
    size_t CandidateCount() const { return candidates_.size(); }
    // The live threat nearest to `from` that lies ahead of it (greater z), no farther than
    // `range` and at a bearing within ± `maxYaw`; ties go to the earlier object.
    std::optional<Threat> Nearest(const glm::vec3& from, float range, float maxYaw) const;

    static bool IsLive(const zr::GameObject& object);

private:
    std::vector<zr::Ref<zr::GameObject>> candidates_;
};
