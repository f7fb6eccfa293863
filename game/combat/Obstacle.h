// Obstacle: a level object that turns bullets back. Every bullet that enters its trigger
// volume ricochets (Bullet::ObstacleRicochet), each entry again; anything else that
// enters is ignored. It has no fields and no state.
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace game
{
class Obstacle final : public zr::Component
{
    ZR_COMPONENT(Obstacle)
public:
    void OnTriggerEnter(zr::Collider& other) override;

    static void Describe(zr::ComponentType<Obstacle>& type);
};
} // namespace game
