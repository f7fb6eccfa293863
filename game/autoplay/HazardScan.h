// HazardScan: the deadly ground the bot steers around, the boxes of every "Death" object
// (rails, the floor beyond them, spikes). Bullets cannot remove them and a walking rig
// dies on them, so the only answer is not to walk there. Collected once per scene: they
// do not move, and each query reads only the kept boxes, allocating nothing.
#pragma once

#include "game/player/DeadlyBox.h"

#include <glm/glm.hpp>

#include <vector>

namespace zr
{
class World;
}

namespace game
{
class HazardScan
{
public:
    // Units along a path between tested strips, each strip reaching this far to either
    // side of its point so that the strips overlap and no box slips between them.
    static constexpr float kPathStep = 0.5f;

    void Scan(zr::World& world);
    size_t Count() const { return boxes_.size(); }
    // No box overlaps the strip [x − halfWidth, x + halfWidth] × [zFrom, zTo].
    bool LaneClear(float x, float halfWidth, float zFrom, float zTo) const;
    // A rig of `halfWidth` walking `distance` from `from` along `yaw` (degrees, + toward
    // +x) crosses no box.
    bool PathClear(const glm::vec3& from, float yaw, float distance, float halfWidth) const;

private:
    std::vector<DeadlyBox> boxes_;
};
} // namespace game
