// UiPainter: the quads that UI graphics paint in one frame, in screen pixels and in
// drawing order (later quads cover earlier ones). Built on the CPU from the layout; the
// renderer only uploads and draws them, so what the UI shows is testable headless.
#pragma once

#include "engine/render/Texture.h"
#include "engine/render/UiRect.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace zr
{
struct UiQuad
{
    UiRect rect;                 // the pixels covered
    UiRect shape;                // the rounded rectangle that clips them (rect itself unless filled)
    float radius = 0.0f;         // corner radius in pixels
    glm::vec2 uvMin{0.0f, 1.0f}; // uv at rect.min (uv y runs down the picture)
    glm::vec2 uvMax{1.0f, 0.0f}; // uv at rect.max
    glm::vec4 color{1.0f};
    const Texture* texture = nullptr; // nullptr: plain colour
};

class UiPainter
{
public:
    static constexpr size_t kQuadsMade = 1024; // room made with the painter: glyphs, panels

    UiPainter() { quads_.reserve(kQuadsMade); }
    void Clear() { quads_.clear(); }
    void Add(const UiQuad& quad) { quads_.push_back(quad); }
    const std::vector<UiQuad>& Quads() const { return quads_; }

private:
    std::vector<UiQuad> quads_;
};
} // namespace zr
