// AimDrag: the arithmetic between a yaw the bot wants and the finger position that gives
// it. The game turns the rig toward (yaw when the hold began, wrapped at
// `Player::kStartYawWrap`) + (drag in percent of the screen width), one degree per
// percent, limited to ± BorderY; so the finger for a target yaw sits (target − start yaw)
// percent of the width to the side of where the hold began. Positions are kept on the
// screen.
#pragma once

#include <glm/glm.hpp>

namespace game
{
class AimDrag
{
public:
    // Bearing of `to` seen from `from` on the ground plane, degrees in (−180, 180];
    // 0 along +z, +90 toward +x (the engine's yaw convention).
    static float Bearing(const glm::vec3& from, const glm::vec3& to);
    // The yaw the game starts a hold from, for a rig whose Euler yaw is `eulerY` (0 … 360).
    static float HoldStartYaw(float eulerY);
    // The pointer x that aims at `targetYaw` for a hold that began at `holdX` with the rig
    // at `holdYaw`, kept within 0 … width − 1.
    static float PointerX(float holdX, float holdYaw, float targetYaw, int screenWidth);
};
} // namespace game
