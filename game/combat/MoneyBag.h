// MoneyBag: a bag hanging on a rope, at a random sideways position chosen when the scene
// starts. The first bullet that touches it cuts it loose: the rope vanishes, the bag
// drops under physics with a small throw and a spin, shrinks by `kShrinkFactor`, becomes
// a solid prop (tag "Props") that later bullets knock about, and the level's
// `MoneyBagCount` goes up by one. The bag never changes the money total; the bullet that
// cut it flies on.
// The bag's tag is its state: any tag but "Props" while it hangs, "Props" once fallen.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

#include <glm/glm.hpp>

namespace game
{
class MoneyBag final : public zr::Component
{
    ZR_COMPONENT(MoneyBag)
public:
    void Start() override;
    void OnTriggerEnter(zr::Collider& other) override;

    static void Describe(zr::ComponentType<MoneyBag>& type);

private:
    void PlayHitFx(const glm::vec3& at);
    // Hanging to fallen: rope off, body dynamic and solid, thrown away from `bulletPosition`.
    void CutLoose(const glm::vec3& bulletPosition);

    zr::Ref<zr::ParticleSystem> _hitFX;
    zr::Ref<zr::GameObject> _rope;
    zr::Ref<zr::Rigidbody> _myRb;
    zr::Ref<zr::MeshCollider> _myCollider;
};
} // namespace game
