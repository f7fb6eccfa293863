#include "engine/animation/AnimationComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace zr
{
void RegisterAnimationComponents(ComponentRegistry& registry)
{
    (void)registry;
}
} // namespace zr
