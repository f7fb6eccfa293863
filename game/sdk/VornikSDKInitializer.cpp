/*
 * Hooks the launch step to a World; the step asks for the current World when it runs and keeps no
 * reference to the one given to Install.
 */
#include "game/sdk/VornikSDKInitializer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/sdk/VornikSDKBehavior.h"

namespace game
{
namespace Vornik
{
void VornikSDKInitializer::Install(zr::World& world)
{
    world.AddAfterFirstSceneLoad([] { OnRuntimeMethodLoad(); });
}

void VornikSDKInitializer::OnRuntimeMethodLoad()
{
    zr::GameObject& sdkObject = zr::World::Current().CreateObject("VornikSDK");
    sdkObject.AddComponent<VornikSDKBehavior>();
}
} // namespace Vornik
} // namespace game
