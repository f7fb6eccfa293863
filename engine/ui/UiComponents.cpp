#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace zr
{
void RegisterUiComponents(ComponentRegistry& registry)
{
    (void)registry;
}
} // namespace zr
