// DeathZone: a containment test against the volume's box each frame; the rig's own
// contact rules decide nothing here, only the same three conditions under which a deadly
// contact kills (level played, rig alive, rig walking).
#include "game/player/DeathZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/flow/GameController.h"
#include "game/player/Player.h"

#include <cmath>

namespace game
{
bool DeathZone::Contains(const glm::vec3& worldPoint) const
{
    const zr::BoxCollider& box = *_volume;
    glm::vec3 local = box.GetGameObject().GetTransform().InverseTransformPoint(worldPoint) - box.Center();
    glm::vec3 half = box.Size() * 0.5f;
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

void DeathZone::Update()
{
    Player* rig = Player::Instance.get();
    const GameController* controller = GameController::Instance.get();
    if (rig == nullptr || controller == nullptr || !controller->IsGame)
        return;
    if (!rig->IsAlive() || rig->State != States::Walk || !_volume->IsEnabled())
        return;
    if (Contains(rig->GetTransform().Position()))
        rig->Die(DeathCause::OffTrack, GetGameObject().Name());
}

void DeathZone::Describe(zr::ComponentType<DeathZone>& type) { type.Field("_volume", &DeathZone::_volume); }
} // namespace game
