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
namespace
{
// Units around the world bounds, far over any rounding of the exact test.
constexpr float kBoundsMargin = 0.05f;
} // namespace

bool DeathZone::Contains(const glm::vec3& worldPoint) const
{
    const zr::BoxCollider& box = *_volume;
    if (!NearBounds(box, worldPoint))
        return false;
    glm::vec3 local = box.GetGameObject().GetTransform().InverseTransformPoint(worldPoint) - box.Center();
    glm::vec3 half = box.Size() * 0.5f;
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

bool DeathZone::NearBounds(const zr::BoxCollider& box, const glm::vec3& worldPoint) const
{
    const uint64_t moves = box.GetTransform().WorldMoves();
    if (box.Life() != boundsOf_.Life() || moves != boundsMoves_ || box.Center() != boundsCenter_ ||
        box.Size() != boundsSize_)
    {
        bounds_ = DeadlyBox::Of(box);
        boundsOf_ = &box;
        boundsMoves_ = moves;
        boundsCenter_ = box.Center();
        boundsSize_ = box.Size();
    }
    return glm::all(glm::greaterThanEqual(worldPoint, bounds_.min - kBoundsMargin)) &&
           glm::all(glm::lessThanEqual(worldPoint, bounds_.max + kBoundsMargin));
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
