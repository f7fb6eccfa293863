/*
 * Registers the camera module's three component classes, so a new one needs its own line here to
 * be registered.
 */
#include "engine/camera/CameraComponents.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/ComponentRegistry.h"

namespace zr
{
void RegisterCameraComponents(ComponentRegistry& registry)
{
    registry.Register<VirtualCamera>();
    registry.Register<CameraNoise>();
    registry.Register<CameraBrain>();
}
} // namespace zr
