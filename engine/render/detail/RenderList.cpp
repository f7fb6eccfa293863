/*
 * Stores each drawable's index in the drawable itself, so leaving clears its place without a
 * search. SIZE_MAX marks one that is not listed, which makes a repeated Join or Leave do nothing.
 */
#include "engine/render/detail/RenderList.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

#include <algorithm>

namespace zr
{
void RenderList::Expect(const Component& owner)
{
    RenderList& system = owner.GetWorld().GetSystem<RenderList>();
    // Packing keeps at most as many holes as drawables.
    system.room_.Expect(system.drawables_, system.Count(), 2);
}

void RenderList::Join(const Component& owner, Drawable& drawable)
{
    if (drawable.renderSlot_ != SIZE_MAX)
        return;
    RenderList& system = owner.GetWorld().GetSystem<RenderList>();
    system.room_.Joined();
    drawable.renderSlot_ = system.drawables_.size();
    system.drawables_.push_back(&drawable);
}

void RenderList::Leave(const Component& owner, Drawable& drawable)
{
    if (drawable.renderSlot_ == SIZE_MAX)
        return;
    if (auto* system = owner.GetWorld().FindSystem<RenderList>())
    {
        system->drawables_[drawable.renderSlot_] = nullptr;
        // With 5 places, the second hole gives 4 > 5 and nothing happens; the third gives 6 > 5
        // and the list packs down to 2.
        if (++system->holes_ * 2 > system->drawables_.size())
            system->Pack();
    }
    // Reset even when the world has no list, or a later Join would take the drawable for a listed
    // one.
    drawable.renderSlot_ = SIZE_MAX;
}

void RenderList::Pack()
{
    std::erase(drawables_, nullptr);
    // Erasing shifts later drawables down, so their stored slots must be renumbered before Leave
    // uses one.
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
