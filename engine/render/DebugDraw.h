// DebugDraw: lines and wire spheres that game code draws for one frame (paths, aim
// points). Calls are collected every frame into the current World and cleared at the
// start of the next; they are drawn only when enabled (the --debug-draw flag), so
// leaving calls in shipped code costs a little memory and no pixels.
#pragma once

#include "engine/core/WorldSystem.h"

#include <glm/glm.hpp>

#include <vector>

namespace zr
{
struct DebugLine
{
    glm::vec3 a, b;
    glm::vec4 color;
};

class DebugDraw final : public WorldSystem
{
public:
    explicit DebugDraw(World&) {}

    // Drop the call when no World exists (a tool outside any frame).
    static void Line(const glm::vec3& a, const glm::vec3& b, const glm::vec4& color = {1, 1, 1, 1});
    static void Sphere(const glm::vec3& centre, float radius, const glm::vec4& color = {1, 1, 1, 1});

    static bool Enabled();
    static void SetEnabled(bool enabled);

    void Input(World&) override { lines_.clear(); }
    const std::vector<DebugLine>& Lines() const { return lines_; }

private:
    std::vector<DebugLine> lines_;
};
} // namespace zr
