/*
 * Registers nothing: the registry is accepted and left as it is.
 */
#include "engine/scene/SceneComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace zr
{
void RegisterSceneComponents(ComponentRegistry& registry)
{
    (void)registry;
}
} // namespace zr
