// ThreatScan: candidates are kept as weak references, so a threat destroyed mid-level
// simply drops out; queries walk them in creation order, which makes ties deterministic.
#include "game/autoplay/ThreatScan.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/autoplay/AimDrag.h"

#include <cmath>

namespace
{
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

std::optional<Threat> ThreatScan::Nearest(const glm::vec3& from, float range, float maxYaw) const
{
    std::optional<Threat> best;
    for (const zr::Ref<zr::GameObject>& candidate : candidates_)
    {
        const zr::GameObject* object = candidate.get();
        if (object == nullptr || !IsLive(*object))
            continue;
        glm::vec3 position = object->GetTransform().Position();
        glm::vec2 offset(position.x - from.x, position.z - from.z);
        float distance = glm::length(offset);
        if (offset.y <= 0.0f || distance > range || (best && distance >= best->distance))
            continue;
        float yaw = AimDrag::Bearing(from, position);
        if (std::abs(yaw) <= maxYaw)
            best = Threat{position, yaw, distance};
    }
    return best;
}
