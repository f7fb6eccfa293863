/*
 * Keeps plain pointers to a World's drawables, which it does not own, and collects them in join
 * order.
 */
#include "engine/render/RenderList.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

#include <algorithm>

namespace zr
{
void RenderList::Join(const Component& owner, Drawable& drawable)
{
    auto& list = owner.GetWorld().GetSystem<RenderList>().drawables_;
    // A repeated Join is ignored, so a drawable is collected once and a single Leave removes it.
    if (std::find(list.begin(), list.end(), &drawable) == list.end())
        list.push_back(&drawable);
}

void RenderList::Leave(const Component& owner, Drawable& drawable)
{
    // Leaving does nothing when the World has no such list.
    if (auto* system = owner.GetWorld().FindSystem<RenderList>())
        std::erase(system->drawables_, &drawable);
}

void RenderList::Collect(DrawList& list) const
{
    for (const Drawable* drawable : drawables_)
        drawable->Collect(list);
}
} // namespace zr
