// The one list of the engine's component classes that scene files may name. Each module
// contributes through its own registration function.
#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/camera/CameraComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/InputComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/SceneComponents.h"
#include "engine/ui/UiComponents.h"

namespace zr
{
void RegisterEngineComponents(ComponentRegistry& registry)
{
    RegisterSceneComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
    RegisterAnimationComponents(registry);
    RegisterInputComponents(registry);
    RegisterCameraComponents(registry);
    RegisterAudioComponents(registry);
}
} // namespace zr
