/*
 * Advances the registered animators once per Late call, skipping dead, inactive or disabled ones,
 * and then removes the dead entries.
 */
#include "engine/animation/detail/AnimatorSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"

namespace zr
{
void AnimatorSystem::Expect() { room_.Expect(animators_, animators_.size()); }

void AnimatorSystem::Add(Animator& animator)
{
    room_.Joined();
    animators_.emplace_back(&animator);
}

void AnimatorSystem::Late(World& world)
{
    const float deltaTime = world.Clock().deltaTime;
    // Index loop: a pose that activates an object may wake (and add) another animator.
    for (size_t i = 0; i < animators_.size(); ++i)
    {
        Animator* animator = animators_[i].get();
        if (animator != nullptr && animator->IsActiveAndEnabled())
            animator->Advance(deltaTime);
    }
    // Erasing waits until the loop is done, as removing entries during it would shift the indices
    // and skip an animator.
    DropDestroyed();
}

void AnimatorSystem::DropDestroyed()
{
    std::erase_if(animators_, [](const Ref<Animator>& animator) { return !animator.alive(); });
}
} // namespace zr
