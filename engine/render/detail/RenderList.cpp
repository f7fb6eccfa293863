/*
 * Registers drawables by slot and asks the registered ones to add themselves to a DrawList. Each
 * drawable stores its own index in renderSlot_, with SIZE_MAX meaning not joined, so repeated
 * joins and leaves do nothing. Pack moves entries and must rewrite those indices.
 */
#include "engine/render/detail/RenderList.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

#include <algorithm>

namespace zr
{
void RenderList::Join(const Component& owner, Drawable& drawable)
{
    if (drawable.renderSlot_ != SIZE_MAX)
        return;
    auto& list = owner.GetWorld().GetSystem<RenderList>().drawables_;
    drawable.renderSlot_ = list.size();
    list.push_back(&drawable);
}

void RenderList::Leave(const Component& owner, Drawable& drawable)
{
    if (drawable.renderSlot_ == SIZE_MAX)
        return;
    if (auto* system = owner.GetWorld().FindSystem<RenderList>())
    {
        system->drawables_[drawable.renderSlot_] = nullptr;
        // With ten slots, the fifth hole leaves the list alone and the sixth packs it.
        if (++system->holes_ * 2 > system->drawables_.size())
            system->Pack();
    }
    drawable.renderSlot_ = SIZE_MAX;
}

void RenderList::Pack()
{
    std::erase(drawables_, nullptr);
    for (size_t i = 0; i < drawables_.size(); ++i)
        drawables_[i]->renderSlot_ = i;
    holes_ = 0;
}

void RenderList::Collect(DrawList& list) const
{
    for (const Drawable* drawable : drawables_)
        if (drawable != nullptr)
            drawable->Collect(list);
}
} // namespace zr
