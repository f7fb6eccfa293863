// DestroyableObject: a block of cells tagged "Destroy" that shows its health on a 3D
// label. Each bullet takes its damage off, pulses the block and sparks a pooled hit
// effect; when the health is gone the block breaks: label and collider go, the cells
// fall apart under physics, flung away from the shot (or blast), shrink and vanish, and
// DestroyableCount rises by one. Every bullet that enters is despawned at once.
// Invariants: the block breaks at most once; the pulse ends at its resting local scale
// `kRestingScale`; no cell is ever given a non-finite velocity.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/RoutineHandle.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace zr
{
class Collider;
class Rigidbody;
class TextLabel;
} // namespace zr

namespace game
{
class Bullet;

class DestroyableObject final : public zr::Component
{
    ZR_COMPONENT(DestroyableObject)
public:
    // A blast at `boomPos` breaks the object at once, whatever its health.
    void BoomDamage(glm::vec3 boomPos);

    void Start() override;
    void OnTriggerEnter(zr::Collider& other) override;

    // The health as the label shows it: general float format, at most 7 significant
    // digits, the device's decimal separator.
    static std::string HealthText(float health);

    // Push strength of the break: the push term is strength × direction / d².
    static constexpr float kPushStrength = 40.0f;
    // A cell nearer P than this is pushed as if it were this far (no division by zero).
    static constexpr float kMinPushDistanceSquared = 0.01f;

    static void Describe(zr::ComponentType<DestroyableObject>& type);

private:
    // Where the blow comes from, and which way it pushes a cell.
    struct Blow
    {
        glm::vec3 point;   // P
        bool alongShot;    // a bullet pushes along its heading, a blast away from P
        glm::vec3 heading; // the bullet's forward direction
    };

    void TakeHit(Bullet& bullet);
    void Pulse();
    void SpawnHitEffect(const glm::vec3& bulletPosition);
    void Break(const Blow& blow);
    void FlingCell(size_t index, const Blow& blow);
    void ShowHealth();

    float _health = 10.0f;
    zr::Ref<zr::Collider> _healthCollider;
    std::vector<zr::Ref<zr::GameObject>> _cells;
    std::vector<zr::Ref<zr::Rigidbody>> _cellsRb;
    zr::TemplateRef _hitFX;
    zr::Ref<zr::TextLabel> _healthText;
    zr::RoutineHandle _damageScaleDown;
    zr::RoutineHandle _damageScaleUp;
    bool _broken = false;
};
} // namespace game
