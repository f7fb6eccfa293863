// Bullet: one projectile, taken from the object pool by the rig, launched with
// InitBullet and flown straight ahead each frame by setting its position, until it
// runs out of range, hits something that removes it, or is sent back by an obstacle.
// It always ends by going back to the pool. Its flight allocates nothing.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"

#include <glm/glm.hpp>

namespace game
{
class Bullet final : public zr::Component
{
    ZR_COMPONENT(Bullet)
public:
    float Damage = 0.0f; // set at launch; read by the targets

    // `speedFactor` scales the bullet's speed for this flight (the shop's upgrade).
    void InitBullet(float damage, int32_t num, float speedFactor = 1.0f);
    void ObstacleRicochet();
    void Boom();
    void BoomWithDelay(float delay);

    void Update() override;
    void OnCollisionEnter(zr::Collision& collision) override;

    static void Describe(zr::ComponentType<Bullet>& type);

private:
    // Range reached: stop where it is, shrink away and go back to the pool.
    void Expire();
    // Sends a "Props" body away from the bullet and upward.
    void KnockAway(zr::Rigidbody& body, const glm::vec3& objectPosition) const;
    // Back to the pool: a pending "Boom" belonged to this flight, not the next.
    void OnDisable() override;

    float _bulletSpeed = 30.0f;
    zr::Ref<zr::Collider> _collider;
    float _liveDistance = 40.0f;
    glm::vec3 _startPoint{0.0f};
    float _currentBulletSpeed = 0.0f;
    bool _startMoving = false;
};
} // namespace game
