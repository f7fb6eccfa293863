// RenderList: the drawables of one World that are enabled on active objects. Drawable
// components join in OnEnable and leave in OnDisable, so the list never holds a
// component that is disabled, inactive or destroyed, and drawing walks only what shows.
// Joining and leaving cost O(1) (pooled objects come and go every frame): a leaver's
// place is cleared and the list is packed, in join order, once half of it is holes.
#pragma once

#include "engine/core/ListRoom.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/DrawList.h"

#include <cstddef>
#include <cstdint>

#include <vector>

namespace zr
{
class Component;

class RenderList final : public WorldSystem
{
public:
    explicit RenderList(World&) {}

    // A drawable was built that will join when it is first enabled: room for it now (and
    // for the holes beside it), so that joining in play takes nothing from the heap.
    static void Expect(const Component& owner);
    static void Join(const Component& owner, Drawable& drawable);
    static void Leave(const Component& owner, Drawable& drawable);
    void SceneUnloaded(World&) override { room_.Forget(); }

    void Collect(DrawList& list) const;
    size_t Count() const { return drawables_.size() - holes_; }

private:
    void Pack();

    std::vector<Drawable*> drawables_; // join order; nullptr where one left
    size_t holes_ = 0;
    ListRoom room_;
};
} // namespace zr
