/*
 * Makes Animator known to the given registry as the module's single registered component.
 */
#include "engine/animation/AnimationComponents.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"

namespace zr
{
void RegisterAnimationComponents(ComponentRegistry& registry) { registry.Register<Animator>(); }
} // namespace zr
