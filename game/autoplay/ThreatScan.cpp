// ThreatScan: candidates and their colliders are kept as weak references, so a threat or
// collider destroyed mid-level simply drops out; the reading keeps them in creation order,
// which makes ties deterministic.
#include "game/autoplay/ThreatScan.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/autoplay/detail/AimDrag.h"
#include "game/player/TouchTable.h"

#include <algorithm>
#include <cmath>

namespace game
{
namespace
{
float GroundDistance(const glm::vec3& from, const glm::vec3& to)
{
    return glm::length(glm::vec2(to.x - from.x, to.z - from.z));
}

const TouchRow* ThreatRow(const zr::GameObject& object)
{
    const TouchRow* row = TouchTable::Of(object);
    return row != nullptr && row->bot == BotReading::Threat ? row : nullptr;
}
} // namespace

void ThreatScan::Collect(zr::GameObject& object)
{
    if (const TouchRow* row = ThreatRow(object))
    {
        Candidate candidate{&object, row->reach, colliders_.size(), 0};
        for (const auto& component : object.Components())
            if (auto* collider = dynamic_cast<zr::Collider*>(component.get()))
                colliders_.emplace_back(collider);
        candidate.colliderCount = colliders_.size() - candidate.firstCollider;
        candidates_.push_back(std::move(candidate));
    }
    for (zr::Transform* child : object.GetTransform().Children())
        Collect(child->GetGameObject());
}

void ThreatScan::Scan(zr::World& world)
{
    candidates_.clear();
    colliders_.clear();
    for (zr::GameObject* root : world.Roots())
        Collect(*root);
    live_.reserve(candidates_.size());
    Refresh();
}

void ThreatScan::Refresh()
{
    live_.clear();
    for (const Candidate& candidate : candidates_)
        if (IsLive(candidate))
            live_.push_back({candidate.object->GetTransform().Position(), candidate.halfWidth});
}

bool ThreatScan::IsLive(const Candidate& candidate) const
{
    const zr::GameObject* object = candidate.object.get();
    if (object == nullptr || !object->ActiveInHierarchy())
        return false;
    for (size_t i = 0; i < candidate.colliderCount; ++i)
        if (const zr::Collider* collider = colliders_[candidate.firstCollider + i].get();
            collider != nullptr && collider->IsEnabled())
            return true;
    return false;
}

Threat ThreatScan::Measured(const Live& live, const glm::vec3& from)
{
    return Threat{live.position, AimDrag::Bearing(from, live.position), GroundDistance(from, live.position),
                  live.halfWidth};
}

// With xFrom == xTo the two side tests are exactly |threat x - x| < reach, and float
// rounding is monotonic, so a threat out of reach of both ends is out of reach between.
bool ThreatScan::BlocksAny(const glm::vec3& from, float xFrom, float xTo, float halfWidth, float zFrom, float zTo) const
{
    for (const Live& live : live_)
    {
        float reach = halfWidth + live.halfWidth;
        if (live.position.z > from.z && live.position.z >= zFrom && live.position.z <= zTo &&
            live.position.x - xTo < reach && xFrom - live.position.x < reach)
            return true;
    }
    return false;
}

float ThreatScan::ClosestDistance(const glm::vec3& from) const
{
    float closest = INFINITY;
    for (const Live& live : live_)
        closest = std::min(closest, GroundDistance(from, live.position));
    return closest;
}
} // namespace game
