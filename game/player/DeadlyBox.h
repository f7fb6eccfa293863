// DeadlyBox: the world-space box, aligned with the axes, of a deadly object's box
// collider ("Death"-tagged: rails, the floor beyond them, spikes). Course checks and the
// autoplay bot reason about deadly ground through these boxes; the boxes of rotated
// objects enclose them, so they never understate the danger.
#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace zr
{
class BoxCollider;
class World;
} // namespace zr

namespace game
{
struct DeadlyBox
{
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    static DeadlyBox Of(const zr::BoxCollider& collider);
    // Every active object whose tag the TouchTable reads as deadly ground ("Death") with
    // an enabled box collider; `zonesOnly` keeps
    // only those that carry a DeathZone (the bounds that also kill a rig already inside).
    static std::vector<DeadlyBox> InWorld(zr::World& world, bool zonesOnly);
};
} // namespace game
