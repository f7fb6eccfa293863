// HazardScan: a path is tested as a row of short strips along it, each as wide as the
// rig, so that a slanting path is judged by the ground it really crosses. Every strip lies
// inside the box spanned by the path's ends and the strips' reach (float rounding keeps
// the strips' centres between the ends), so a box outside it is passed over without a
// strip-by-strip test: the answer is the same, at a fraction of the tests.
#include "game/autoplay/HazardScan.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace game
{
void HazardScan::Scan(zr::World& world) { boxes_ = DeadlyBox::InWorld(world, false); }

namespace
{
bool Overlaps(const DeadlyBox& box, float x, float halfWidth, float zFrom, float zTo)
{
    return box.max.x >= x - halfWidth && box.min.x <= x + halfWidth && box.max.z >= zFrom && box.min.z <= zTo;
}
} // namespace

bool HazardScan::LaneClear(float x, float halfWidth, float zFrom, float zTo) const
{
    return std::none_of(boxes_.begin(), boxes_.end(),
                        [&](const DeadlyBox& box) { return Overlaps(box, x, halfWidth, zFrom, zTo); });
}

bool HazardScan::PathClear(const glm::vec3& from, float yaw, float distance, float halfWidth) const
{
    glm::vec2 heading(std::sin(glm::radians(yaw)), std::cos(glm::radians(yaw)));
    glm::vec2 start(from.x, from.z);
    glm::vec2 end = start + heading * distance;
    DeadlyBox reach{{std::min(start.x, end.x) - halfWidth, 0.0f, std::min(start.y, end.y) - kPathStep},
                    {std::max(start.x, end.x) + halfWidth, 0.0f, std::max(start.y, end.y) + kPathStep}};
    for (const DeadlyBox& box : boxes_)
    {
        if (box.max.x < reach.min.x || box.min.x > reach.max.x || box.max.z < reach.min.z || box.min.z > reach.max.z)
            continue;
        for (float along = 0.0f; along <= distance; along += kPathStep)
        {
            float x = from.x + heading.x * along;
            float z = from.z + heading.y * along;
            if (Overlaps(box, x, halfWidth, z - kPathStep, z + kPathStep))
                return false;
        }
    }
    return true;
}
} // namespace game
