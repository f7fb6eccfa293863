/*
 * Makes CameraControl known to the component registry it is handed.
 */
#include "game/player/CameraComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/player/CameraControl.h"

void RegisterCameraDirectorComponents(zr::ComponentRegistry& registry)
{
    registry.Register<CameraControl>();
}
