// WorldSystem: an engine service that takes part in the frame (physics, animation,
// cameras, UI, particles, rendering). Systems are created on first use through
// World::GetSystem<T>() and run in their phase in ascending `Order()`.
#pragma once

namespace zr
{
class World;

class WorldSystem
{
public:
    virtual ~WorldSystem() = default;

    virtual int Order() const { return 0; }
    virtual void Input(World&) {}         // step 1
    virtual void Physics(World&) {}       // step 3
    virtual void Late(World&) {}          // step 7
    virtual void Render(World&) {}        // step 8, skipped headless
    virtual void SceneUnloaded(World&) {} // after a scene's objects were released
    virtual void SceneLoaded(World&) {}   // after a scene's objects were built and woken
};
} // namespace zr
