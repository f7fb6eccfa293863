/*
 * Flattens the active canvases into one list of nodes with pixel rectangles, parents before
 * children and lower canvases before higher ones. Painting walks that list forwards and the search
 * for a press target walks it backwards, so what is drawn last is hit first. Both read the result
 * of the last Layout, which therefore has to run before them. Between a press and its release the
 * system remembers the pressed object, so the release reaches the same handlers wherever the
 * pointer has gone.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/OverlayList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace zr
{
namespace
{
// The first live component of type T on `object` that `accept` takes; a search, not a
// list, so laying out every frame allocates nothing.
template <class T, class Accept>
const T* FirstComponent(const GameObject& object, Accept accept)
{
    for (const auto& component : object.Components())
        if (const auto* typed = dynamic_cast<const T*>(component.get());
            typed != nullptr && component->IsAlive() && accept(*typed))
            return typed;
    return nullptr;
}

const Graphic* FirstGraphic(const GameObject& object)
{
    return FirstComponent<Graphic>(object, [](const Graphic& graphic) { return graphic.IsEnabled(); });
}

bool HasHandler(const GameObject& object)
{
    return FirstComponent<PointerHandler>(
               object, [](const PointerHandler& handler) { return handler.IsActiveAndEnabled(); }) != nullptr;
}

// Stable and in place (a handful of canvases): equal sort orders keep their join order.
void SortBySortOrder(std::vector<Canvas*>& canvases)
{
    // The strict comparison is what keeps ties in place; with <= equal neighbours would trade
    // places.
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t j = i; j > 0 && canvases[j]->sortOrder < canvases[j - 1]->sortOrder; --j)
            std::swap(canvases[j], canvases[j - 1]);
}

// A canvas inside another canvas is laid out as part of the outer one.
bool IsNested(const Canvas& canvas)
{
    // The walk starts at the parent, so a canvas never finds itself. A disabled outer canvas does
    // not count, and the inner one is then laid out as a root of its own.
    for (const Transform* t = canvas.GetTransform().Parent(); t != nullptr; t = t->Parent())
        if (const auto* outer = t->GetGameObject().GetComponent<Canvas>(); outer != nullptr && outer->IsEnabled())
            return true;
    return false;
}

// A negative scale mirrors the corners; taking min and max per axis puts them back in order.
UiRect Normalised(glm::vec2 a, glm::vec2 b) { return {glm::min(a, b), glm::max(a, b)}; }
} // namespace

// Joining twice keeps the first place. The list holds plain pointers, so a canvas must leave
// before it is destroyed.
void UiSystem::Join(Canvas& canvas)
{
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void UiSystem::Leave(Canvas& canvas) { std::erase(canvases_, &canvas); }

UiSystem::UiSystem(World& world)
{
    canvases_.reserve(kCanvasesMade);
    order_.reserve(kCanvasesMade);
    world.GetSystem<OverlayList>().Add(*this);
}

void UiSystem::PaintOverlay(World& world, UiPainter& painter)
{
    Layout(world);
    Paint(painter);
}

void UiSystem::Layout(World& world)
{
    // Cleared before the size test, so a screen without area leaves nothing to paint or press.
    nodes_.clear();
    glm::ivec2 screen = world.Pointer().screen;
    if (screen.x <= 0 || screen.y <= 0)
        return;
    // Sorting a copy leaves canvases_ in join order, which still settles ties after a sortOrder
    // changes at run time.
    order_.assign(canvases_.begin(), canvases_.end());
    SortBySortOrder(order_);
    for (const Canvas* canvas : order_)
        if (canvas->IsActiveAndEnabled() && !IsNested(*canvas))
            LayoutCanvas(*canvas, screen);
}

void UiSystem::LayoutCanvas(const Canvas& canvas, glm::ivec2 screen)
{
    float scale = canvas.ScaleFor(screen);
    // With the default reference size, a 540 by 1200 screen has scale 0.5 and gives the children
    // 1080 by 2400 units.
    UiRect units{{0.0f, 0.0f}, glm::vec2(screen) / scale};
    const GameObject& root = canvas.GetGameObject();
    nodes_.push_back({&canvas.GetGameObject(), &root, FirstGraphic(root), {{0, 0}, glm::vec2(screen)}, scale});
    LayoutChildren(canvas.GetTransform(), units, {glm::vec2(0.0f), glm::vec2(scale)}, root);
}

void UiSystem::LayoutChildren(const Transform& parent, const UiRect& parentRect, const Mapping& mapping,
                              const GameObject& root)
{
    // Later siblings land later in the list and so lie on top; an inactive child takes its whole
    // subtree out.
    for (const Transform* child : parent.Children())
        if (child->GetGameObject().ActiveInHierarchy())
            LayoutNode(*child, parentRect, mapping, root);
}

void UiSystem::LayoutNode(const Transform& node, const UiRect& parentRect, const Mapping& mapping,
                          const GameObject& root)
{
    GameObject& object = node.GetGameObject();
    const auto* rt = object.GetComponent<RectTransform>();
    // Without a RectTransform the anchors span the parent and nothing is added to the size, so the
    // object fills its parent.
    glm::vec2 anchorMin = rt != nullptr ? rt->AnchorMin() : glm::vec2(0.0f);
    glm::vec2 anchorMax = rt != nullptr ? rt->AnchorMax() : glm::vec2(1.0f);
    glm::vec2 pivot = rt != nullptr ? rt->pivot : glm::vec2(0.5f);
    glm::vec2 sizeDelta = rt != nullptr ? rt->size : glm::vec2(0.0f);

    glm::vec2 boxMin = parentRect.min + anchorMin * parentRect.Size();
    glm::vec2 boxMax = parentRect.min + anchorMax * parentRect.Size();
    // In a parent 1080 wide, a centre anchor with size 100, pivot 0.5 and local x 20 has an empty
    // box at 540, its pivot at 560 and spans 510 to 610. A full stretch with size -40 is 1040
    // wide.
    glm::vec2 size = boxMax - boxMin + sizeDelta;
    glm::vec2 pivotPoint = boxMin + (boxMax - boxMin) * pivot + glm::vec2(node.LocalPosition());
    UiRect local{pivotPoint - size * pivot, pivotPoint + size * (glm::vec2(1.0f) - pivot)};

    // The object's scale acts around its pivot, on it and on everything below it.
    glm::vec2 q(node.LocalScale());
    UiRect scaled = Normalised(pivotPoint + (local.min - pivotPoint) * q, pivotPoint + (local.max - pivotPoint) * q);
    UiRect screen =
        Normalised(mapping.offset + mapping.scale * scaled.min, mapping.offset + mapping.scale * scaled.max);
    // The offset keeps the pivot where it was: with pivot 560, q 2 and an identity outer mapping
    // it is -560, so 560 maps to 560 and 610 to 660.
    Mapping inner{mapping.offset + mapping.scale * pivotPoint * (glm::vec2(1.0f) - q), mapping.scale * q};
    // A mirrored object has a negative scale, but font sizes and radii need a positive one.
    nodes_.push_back({&object, &root, FirstGraphic(object), screen, std::abs(inner.scale.y)});
    // Children get the unscaled rectangle, since the inner mapping already carries this object's
    // scale; passing the scaled one would apply it twice.
    LayoutChildren(node, local, inner, root);
}

// Answers in pixels as of the last Layout; an object that was not laid out then, such as an
// inactive one, gives nullopt.
std::optional<UiRect> UiSystem::RectOf(const GameObject& object) const
{
    for (const UiNode& node : nodes_)
        if (node.object == &object)
            return node.rect;
    return std::nullopt;
}

void UiSystem::Paint(UiPainter& painter) const
{
    for (const UiNode& node : nodes_)
        if (node.graphic != nullptr && node.graphic->IsActiveAndEnabled())
            node.graphic->Paint(painter, node.rect, node.pixelsPerUnit);
}
} // namespace zr

namespace zr
{
GameObject* UiSystem::PressTargetAt(glm::vec2 point) const
{
    for (auto node = nodes_.rbegin(); node != nodes_.rend(); ++node)
    {
        const Graphic* graphic = node->graphic;
        if (graphic == nullptr || !graphic->IsActiveAndEnabled() || !graphic->RaycastTarget() ||
            !node->rect.Contains(point))
            continue;
        // The topmost receiver takes the press; its handlers may sit on an ancestor.
        for (Transform* t = &node->object->GetTransform(); t != nullptr; t = t->Parent())
        {
            if (HasHandler(t->GetGameObject()))
                return &t->GetGameObject();
            // Tested after the handler check, so handlers on the canvas root itself still count
            // but those above it do not.
            if (&t->GetGameObject() == node->canvasRoot)
                break;
        }
        // A graphic that receives touches but has no handler up to its root swallows the press
        // instead of passing it to what lies below.
        return nullptr;
    }
    return nullptr;
}

void UiSystem::Physics(World& world)
{
    const PointerState& pointer = world.Pointer();
    if (!pointer.pressed && !pointer.released)
        return;
    // Laid out afresh so that the hit test sees where things are now, not where they were last
    // painted.
    Layout(world);
    if (pointer.pressed)
        Press(pointer.position);
    if (pointer.released)
    {
        if (pointer.pressed)
            Layout(world); // the press may have changed what is shown
        Release(pointer.position);
    }
}

void UiSystem::Press(glm::vec2 point)
{
    // Assigned even when nothing was hit, so a press on empty space forgets any earlier target.
    pressed_ = PressTargetAt(point);
    GameObject* target = pressed_.get();
    if (target == nullptr)
        return;
    for (PointerHandler* handler : target->GetComponents<PointerHandler>())
        if (handler->IsActiveAndEnabled())
            handler->PointerDown();
}

void UiSystem::Release(glm::vec2 point)
{
    GameObject* target = pressed_.get();
    // Forgotten before any handler runs, so one press yields at most one release, also when the
    // target has gone inactive and hears nothing.
    pressed_ = {};
    if (target == nullptr || !target->ActiveInHierarchy())
        return;
    // Settled once before the handlers run, so they get the same answer even if the first one
    // moves or hides things. Sliding from a button's caption to its background still counts as
    // over, as both lead to the same handler object.
    bool over = PressTargetAt(point) == target;
    for (PointerHandler* handler : target->GetComponents<PointerHandler>())
        if (handler->IsActiveAndEnabled())
            handler->PointerUp(over);
}
} // namespace zr
