// RenderList: the drawables of one World that are enabled on active objects. Drawable
// components join in OnEnable and leave in OnDisable, so the list never holds a
// component that is disabled, inactive or destroyed, and drawing walks only what shows.
#pragma once

#include "engine/core/WorldSystem.h"
#include "engine/render/DrawList.h"

#include <vector>

namespace zr
{
class Component;

class RenderList final : public WorldSystem
{
public:
    explicit RenderList(World&) {}

    static void Join(const Component& owner, Drawable& drawable);
    static void Leave(const Component& owner, Drawable& drawable);

    void Collect(DrawList& list) const;
    size_t Count() const { return drawables_.size(); }

private:
    std::vector<Drawable*> drawables_; // join order
};
} // namespace zr
