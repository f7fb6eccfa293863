// Obstacle: a bullet's entry into the trigger volume sends it back.
// Invariant: an object tagged "Bullet" carries a Bullet; a missing one stops the program
// with the object's path instead of calling through a null pointer.
#include "game/combat/Obstacle.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/combat/Bullet.h"

namespace game
{
void Obstacle::OnTriggerEnter(zr::Collider& other)
{
    zr::GameObject& entering = other.GetGameObject();
    if (!entering.CompareTag("Bullet"))
        return;
    Bullet* bullet = entering.GetComponent<Bullet>();
    ZR_ASSERT(bullet != nullptr, "an object tagged \"Bullet\" needs a Bullet: " + entering.Path());
    bullet->ObstacleRicochet();
}

void Obstacle::Describe(zr::ComponentType<Obstacle>&) {}
} // namespace game
