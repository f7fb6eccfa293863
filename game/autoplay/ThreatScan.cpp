// ThreatScan: candidates are kept as weak references, so a threat destroyed mid-level
// simply drops out; queries walk them in creation order, which makes ties deterministic.
#include "game/autoplay/ThreatScan.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/autoplay/detail/AimDrag.h"

#include <algorithm>
#include <cmath>

namespace game
{
namespace
{
constexpr float kEnemyHalfWidth = 0.4f; // the enemy's living capsule
constexpr float kBlockHalfWidth = 1.0f; // the shipped block is 2 units wide

bool IsThreatTag(const zr::GameObject& object) { return object.CompareTag("Enemy") || object.CompareTag("Destroy"); }

void Collect(zr::GameObject& object, std::vector<zr::Ref<zr::GameObject>>& out)
{
    if (IsThreatTag(object))
        out.emplace_back(&object);
    for (zr::Transform* child : object.GetTransform().Children())
        Collect(child->GetGameObject(), out);
}
} // namespace

void ThreatScan::Scan(zr::World& world)
{
    candidates_.clear();
    for (zr::GameObject* root : world.Roots())
        Collect(*root, candidates_);
}

bool ThreatScan::IsLive(const zr::GameObject& object)
{
    if (!object.ActiveInHierarchy())
        return false;
    // Components() rather than GetComponents: no list is built per query.
    for (const auto& component : object.Components())
        if (const auto* collider = dynamic_cast<const zr::Collider*>(component.get());
            collider != nullptr && collider->IsAlive() && collider->IsEnabled())
            return true;
    return false;
}

std::optional<Threat> ThreatScan::Measured(const zr::GameObject& object, const glm::vec3& from)
{
    if (!IsLive(object))
        return std::nullopt;
    glm::vec3 position = object.GetTransform().Position();
    glm::vec2 offset(position.x - from.x, position.z - from.z);
    float halfWidth = object.CompareTag("Destroy") ? kBlockHalfWidth : kEnemyHalfWidth;
    return Threat{position, AimDrag::Bearing(from, position), glm::length(offset), halfWidth};
}

std::optional<Threat> ThreatScan::Seen(const zr::Ref<zr::GameObject>& candidate, const glm::vec3& from)
{
    const zr::GameObject* object = candidate.get();
    if (object == nullptr || object->GetTransform().Position().z <= from.z)
        return std::nullopt;
    return Measured(*object, from);
}

bool ThreatScan::Blocks(const glm::vec3& from, float x, float halfWidth, float zFrom, float zTo) const
{
    for (const zr::Ref<zr::GameObject>& candidate : candidates_)
        if (std::optional<Threat> threat = Seen(candidate, from))
            if (threat->position.z >= zFrom && threat->position.z <= zTo &&
                std::abs(threat->position.x - x) < halfWidth + threat->halfWidth)
                return true;
    return false;
}

float ThreatScan::ClosestDistance(const glm::vec3& from) const
{
    float closest = INFINITY;
    for (const zr::Ref<zr::GameObject>& candidate : candidates_)
        if (const zr::GameObject* object = candidate.get())
            if (std::optional<Threat> threat = Measured(*object, from))
                closest = std::min(closest, threat->distance);
    return closest;
}
} // namespace game
