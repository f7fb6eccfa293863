// AimDrag: pure arithmetic, mirroring the game's aiming rule (one degree per percent of
// the screen width from where the hold began); the result never leaves the screen.
#include "game/autoplay/detail/AimDrag.h"

#include "engine/core/Assert.h"
#include "game/flow/GameController.h"
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

namespace game
{
float AimDrag::Bearing(const glm::vec3& from, const glm::vec3& to)
{
    return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}

float AimDrag::HoldStartYaw(float eulerY) { return eulerY > Player::kStartYawWrap ? eulerY - 360.0f : eulerY; }

float AimDrag::PointerX(float holdX, float holdYaw, float targetYaw, int screenWidth)
{
    ZR_ASSERT(screenWidth > 0, "a screen has a width");
    float x = holdX + (targetYaw - holdYaw) * float(screenWidth) * GameController::kDragUnit;
    return std::clamp(x, 0.0f, float(screenWidth - 1));
}
} // namespace game
