// VornikSDKInitializer: the entry point of the SDK layer. Install puts the launch step on
// the World's after-first-scene hook, so that it runs once per app run, after the first
// scene's objects exist and before that scene's first frame: it creates the object
// "VornikSDK" with its VornikSDKBehavior, whose creation runs the bootstrap.
#pragma once

namespace zr
{
class World;
}

namespace game
{
namespace Vornik
{
class VornikSDKInitializer
{
public:
    VornikSDKInitializer() = delete;

    // Call once at start-up, before the first scene is loaded.
    static void Install(zr::World& world);

private:
    static void OnRuntimeMethodLoad();
};
} // namespace Vornik
} // namespace game
