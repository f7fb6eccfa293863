// UiSystem: lays out the canvases of a World and routes the pointer to their elements.
//
// Layout walks each canvas's active objects depth first, so an element comes after its
// parent and its earlier siblings: that is the drawing order, and the last element under
// a point is the topmost. Inactive objects and their children are left out entirely, so
// they are neither drawn nor touched.
//
// Routing: a press goes to the topmost graphic under the pointer that receives touches
// (graphics that don't are passed through); the handlers (Button, PointerArea) on its
// object, or on its nearest ancestor that has any, receive it. A receiving graphic with
// no handler above it swallows the press. The release of that press goes to the same
// handlers, whatever lies under the pointer then, unless their object became inactive.
// Routing runs in the frame's physics phase, ahead of physics: after the Start step, so a
// pressed method always finds its scene started, and before Update, which sees its
// effects. Layout and routing need no GPU: they work headless. A rendered frame paints
// the canvases as a screen overlay, laid out for that frame: the walk is cheap and keeps
// its storage, so a steady frame allocates nothing, and it never shows a stale rect.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/UiPainter.h"
#include "engine/render/UiRect.h"

#include <optional>
#include <vector>

namespace zr
{
class Canvas;
class GameObject;
class Graphic;
class Transform;

struct UiNode
{
    GameObject* object;
    const GameObject* canvasRoot;
    const Graphic* graphic; // the object's first graphic, or nullptr
    UiRect rect;            // screen pixels
    float pixelsPerUnit;
};

class UiSystem final : public WorldSystem, public ScreenOverlay
{
public:
    static constexpr size_t kCanvasesMade = 16; // room made with the system

    explicit UiSystem(World& world);

    int Order() const override { return -1000; }
    void Physics(World& world) override;

    void Join(Canvas& canvas);
    void Leave(Canvas& canvas);

    // Lays out every canvas for the World's current screen size and transforms. Nodes
    // point at live objects: they are valid until the frame's destroys are carried out.
    void Layout(World& world);
    const std::vector<UiNode>& Nodes() const { return nodes_; }
    // The object's rect in screen pixels from the last layout, if it was laid out.
    std::optional<UiRect> RectOf(const GameObject& object) const;
    void Paint(UiPainter& painter) const;
    // Lays out and paints: what a rendered frame draws over the world.
    void PaintOverlay(World& world, UiPainter& painter) override;

    // The object whose handlers hold the current press, or nullptr.
    GameObject* Pressed() const { return pressed_.get(); }
    // The object whose handlers a press at `point` (screen pixels) reaches, by the routing
    // rule above, on the last layout; nullptr when the press would be swallowed or land on
    // nothing. Read-only: the same answer the next press there gets, if nothing changes.
    GameObject* PressTargetAt(glm::vec2 point) const;

private:
    struct Mapping // screen = offset + scale * canvas point
    {
        glm::vec2 offset;
        glm::vec2 scale;
    };
    void LayoutCanvas(const Canvas& canvas, glm::ivec2 screen);
    void LayoutChildren(const Transform& parent, const UiRect& parentRect, const Mapping& mapping,
                        const GameObject& root);
    void LayoutNode(const Transform& node, const UiRect& parentRect, const Mapping& mapping, const GameObject& root);
    void Press(glm::vec2 point);
    void Release(glm::vec2 point);

    std::vector<Canvas*> canvases_; // join order
    std::vector<Canvas*> order_;    // drawing order, kept to reuse its storage
    std::vector<UiNode> nodes_;
    Ref<GameObject> pressed_;
};
} // namespace zr
