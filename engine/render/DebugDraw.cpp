/*
 * Appends debug lines to the current World's DebugDraw system; a sphere is broken into lines
 * first.
 */
#include "engine/render/DebugDraw.h"

#include "engine/core/World.h"

#include <cmath>
#include <numbers>

namespace zr
{
namespace
{
// Shared by all Worlds. Line and Sphere do not check it, so they collect even when it is off.
bool enabled = false;
constexpr int kCircleSegments = 24;
} // namespace

bool DebugDraw::Enabled() { return enabled; }
void DebugDraw::SetEnabled(bool value) { enabled = value; }

void DebugDraw::Line(const glm::vec3& a, const glm::vec3& b, const glm::vec4& color)
{
    if (World::HasCurrent())
        World::Current().GetSystem<DebugDraw>().lines_.push_back({a, b, color});
}

void DebugDraw::Sphere(const glm::vec3& centre, float radius, const glm::vec4& color)
{
    if (!World::HasCurrent())
        return;
    auto& lines = World::Current().GetSystem<DebugDraw>().lines_;
    // Three great circles, one per axis plane.
    for (int axis = 0; axis < 3; ++axis)
        for (int i = 0; i < kCircleSegments; ++i)
        {
            // point(24) comes back round to point(0), closing the circle. A sphere adds 3 * 24 =
            // 72 lines.
            auto point = [&](int k) {
                float angle = 2.0f * std::numbers::pi_v<float> * float(k) / kCircleSegments;
                glm::vec3 p(0.0f);
                p[(axis + 1) % 3] = std::cos(angle) * radius;
                p[(axis + 2) % 3] = std::sin(angle) * radius;
                return centre + p;
            };
            lines.push_back({point(i), point(i + 1), color});
        }
}
} // namespace zr
