// DeathZone: a deadly volume that kills the walking rig while it stands inside, not only
// when it enters. The rig dies on entering anything tagged "Death", but a jump or a slide
// ignores deadly tags, so a rig carried into (or through) a bound by one is inside, or
// past it, when it walks again and never sees an entry. The rails along a course and the
// floor beyond them carry a DeathZone, so no heading and no jump lets the rig live on
// outside the course.
// Each frame, while the level is played and the rig is alive and in Walk, a rig whose
// position lies inside `_volume` (its box, in the box's own placed and scaled space) dies
// as it does on a deadly contact. The exact test is made only near the box's world bounds,
// which follow its placement and size.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "game/player/DeadlyBox.h"

#include <glm/glm.hpp>

namespace zr
{
class BoxCollider;
}

namespace game
{
class DeathZone final : public zr::Component
{
    ZR_COMPONENT(DeathZone)
public:
    // The point lies inside the volume's box.
    bool Contains(const glm::vec3& worldPoint) const;

    void Update() override;

    static void Describe(zr::ComponentType<DeathZone>& type);

private:
    bool NearBounds(const zr::BoxCollider& box, const glm::vec3& worldPoint) const;

    zr::Ref<zr::BoxCollider> _volume;
    // The volume's world bounds, and what they were made from. The box is held by its life
    // record, which no later box can share, so a box made where a destroyed one stood never
    // reads the old bounds.
    mutable DeadlyBox bounds_;
    mutable zr::Ref<const zr::BoxCollider> boundsOf_;
    mutable uint64_t boundsMoves_ = 0;
    mutable glm::vec3 boundsCenter_{0.0f}, boundsSize_{0.0f};
};
} // namespace game
