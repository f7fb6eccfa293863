// ScreenOverlay: something painted over the world in screen pixels each rendered frame
// (the UI canvases). The renderer draws overlays without knowing what they are, so the
// modules that paint them sit above it.
#pragma once

namespace zr
{
class UiPainter;
class World;

class ScreenOverlay
{
public:
    virtual ~ScreenOverlay() = default;
    // Adds this frame's quads to `painter`, laying out first whatever they depend on.
    virtual void PaintOverlay(World& world, UiPainter& painter) = 0;
};
} // namespace zr
