#include "engine/camera/CameraComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace zr
{
void RegisterCameraComponents(ComponentRegistry& registry)
{
    (void)registry;
}
} // namespace zr
