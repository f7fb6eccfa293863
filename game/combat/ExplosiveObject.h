// ExplosiveObject: a charge that the first bullet sets off. Its model shrinks away, the
// explosion effect plays and every enemy ("Enemy") and destroyable object ("Destroy")
// with a collider inside the blast sphere gets BoomDamage, once per such collider, all
// within the one contact event. It goes off once, leaves the bullet flying, and harms
// nothing else (the rig, other explosives, money bags, obstacles).
#pragma once

#include "engine/core/ComponentRegistry.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace zr
{
class Collider;
class ParticleSystem;
} // namespace zr

namespace game
{
class ExplosiveObject final : public zr::Component
{
    ZR_COMPONENT(ExplosiveObject)
public:
    void Prepare() override;
    void OnTriggerEnter(zr::Collider& other) override;

    bool IsActivated() const { return _isActivated; }
    float BoomRadius() const { return _boomRadius; }
    // BoomDamage calls made by the blast: one per qualifying collider.
    int32_t BlastHits() const { return _blastHits; }

    static void Describe(zr::ComponentType<ExplosiveObject>& type);

private:
    void Explode();
    void Blast(const glm::vec3& center);
    // BoomDamage on the collider's enemy or destroyable object; false if it is neither.
    static bool Strike(zr::Collider& collider, const glm::vec3& center);

    float _boomRadius = 5.0f;
    zr::Ref<zr::GameObject> _model;
    zr::Ref<zr::ParticleSystem> _boomFx;
    bool _isActivated = false;
    int32_t _blastHits = 0;
    std::vector<zr::Collider*> _found; // kept between blasts: no allocation per query
};
} // namespace game
