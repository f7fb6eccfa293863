#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace zr
{
void RegisterRenderComponents(ComponentRegistry& registry)
{
    (void)registry;
}
} // namespace zr
