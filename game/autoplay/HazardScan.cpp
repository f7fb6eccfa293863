// HazardScan: a path is tested as a row of short strips along it, each as wide as the
// rig, so that a slanting path is judged by the ground it really crosses.
#include "game/autoplay/HazardScan.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace game
{
void HazardScan::Scan(zr::World& world) { boxes_ = DeadlyBox::InWorld(world, false); }

bool HazardScan::LaneClear(float x, float halfWidth, float zFrom, float zTo) const
{
    for (const DeadlyBox& box : boxes_)
        if (box.max.x >= x - halfWidth && box.min.x <= x + halfWidth && box.max.z >= zFrom && box.min.z <= zTo)
            return false;
    return true;
}

bool HazardScan::PathClear(const glm::vec3& from, float yaw, float distance, float halfWidth) const
{
    glm::vec2 heading(std::sin(glm::radians(yaw)), std::cos(glm::radians(yaw)));
    for (float along = 0.0f; along <= distance; along += kPathStep)
    {
        float x = from.x + heading.x * along;
        float z = from.z + heading.y * along;
        if (!LaneClear(x, halfWidth, z - kPathStep, z + kPathStep))
            return false;
    }
    return true;
}
} // namespace game
