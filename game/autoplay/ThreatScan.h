// ThreatScan: what the bot shoots at. The threats of a level are its objects whose tag the
// TouchTable reads as a threat ("Enemy", "Destroy"): the rig dies when it walks into one,
// and bullets remove them; the row gives how far to its side each reaches. A
// threat is live while its object is active in the hierarchy and carries an enabled
// collider of its own: a dying enemy and a breaking block switch theirs off (ragdoll
// bones and cells are other objects), so live means "can still kill the rig".
// The candidates are collected once per scene, each with its row's reach and its own
// colliders (a threat keeps its tag, and nothing adds a collider to it in play). Which
// of them are live, and where they stand, is read once per frame by Refresh (the bot
// asks hundreds of questions a frame, all about the same moment); the queries answer
// from that reading. Play allocates nothing per frame: the reading reuses its storage.
#pragma once

#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <cmath>
#include <optional>
#include <vector>

namespace zr
{
class Collider;
class GameObject;
class World;
} // namespace zr

namespace game
{
struct Threat
{
    glm::vec3 position{0.0f};
    float yaw = 0.0f;       // bearing from the rig, degrees, + toward +x
    float distance = 0.0f;  // on the ground plane
    float halfWidth = 0.0f; // how far to its side it reaches a rig: a block is wide
};

class ThreatScan
{
public:
    // Collects every object with a threat's tag now in the world, active or not,
    // and reads them (Refresh).
    void Scan(zr::World& world);
    // Reads which candidates are live now and where they stand; every query until the
    // next Refresh answers for this moment.
    void Refresh();
    size_t CandidateCount() const { return candidates_.size(); }
    // The live threat nearest to `from` that lies ahead of it (greater z), no farther than
    // `range` and at a bearing within ± `maxYaw`; ties go to the earlier object.
    std::optional<Threat> Nearest(const glm::vec3& from, float range, float maxYaw) const
    {
        return NearestWhere(from, range, maxYaw, [](const Threat&) { return true; });
    }
    // The same among the threats that `accept` takes.
    template <class Accept>
    std::optional<Threat> NearestWhere(const glm::vec3& from, float range, float maxYaw, Accept accept) const
    {
        std::optional<Threat> best;
        for (const Live& live : live_)
        {
            if (live.position.z <= from.z)
                continue;
            Threat threat = Measured(live, from);
            if (threat.distance <= range && (!best || threat.distance < best->distance) &&
                std::abs(threat.yaw) <= maxYaw && accept(threat))
                best = threat;
        }
        return best;
    }
    // A live threat ahead, with z in [zFrom, zTo], would touch a rig walking at x with
    // `halfWidth` to each side.
    bool Blocks(const glm::vec3& from, float x, float halfWidth, float zFrom, float zTo) const
    {
        return BlocksAny(from, x, x, halfWidth, zFrom, zTo);
    }
    // The same for a rig walking anywhere in [xFrom, xTo]: false means that Blocks is false
    // for every x in between and every stretch within [zFrom, zTo].
    bool BlocksAny(const glm::vec3& from, float xFrom, float xTo, float halfWidth, float zFrom, float zTo) const;
    // Ground distance from `from` to the nearest live threat in any direction (infinite
    // when none is left).
    float ClosestDistance(const glm::vec3& from) const;

private:
    // An object with a threat's tag, and where its own colliders lie in colliders_.
    struct Candidate
    {
        zr::Ref<zr::GameObject> object;
        float halfWidth = 0.0f;
        size_t firstCollider = 0;
        size_t colliderCount = 0;
    };
    // A candidate found live by the last Refresh, in candidate order.
    struct Live
    {
        glm::vec3 position{0.0f};
        float halfWidth = 0.0f;
    };
    static Threat Measured(const Live& live, const glm::vec3& from);
    void Collect(zr::GameObject& object);
    bool IsLive(const Candidate& candidate) const;

    std::vector<Candidate> candidates_;
    std::vector<zr::Ref<zr::Collider>> colliders_;
    std::vector<Live> live_;
};
} // namespace game
