// RenderSystem: draws a World in the frame's render step: the main camera's view of
// the lit meshes (instanced by shape), then blended meshes and camera-facing quads far to
// near, debug lines when enabled, and the screen overlays (the UI canvases) on top. The viewport is the
// World's screen size (the window keeps it current).
//
// It needs the OpenGL context of a window, current on this thread, when it is created
// and for as long as it lives; so only a windowed run creates it (`WindowLoop`), and a
// headless World never does. Its GPU objects are freed with it while the context is
// still current (the window outlives the World).
#pragma once

#include "engine/core/WorldSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/FarToNearOrder.h"
#include "engine/render/UiPainter.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace zr
{
struct RenderStats
{
    int drawCalls = 0;
    size_t meshInstances = 0;
    size_t worldQuads = 0;
    size_t uiQuads = 0;
};

class Camera;
class GameObject;
struct LightingState;

class RenderSystem final : public WorldSystem
{
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    int Order() const override { return 1000; }
    void Render(World& world) override;
    const RenderStats& LastFrame() const { return stats_; }
    // While paused, frames draw nothing (a loop that steps several times per displayed
    // picture draws only the last).
    void SetPaused(bool paused) { paused_ = paused; }
    // A context a browser took away: its GPU objects are let go while it is lost (deleting
    // them then is a no-op that the browser accepts quietly), nothing draws until they are
    // made anew in the restored context.
    void DropGpuObjects();
    void RemakeGpuObjects();

private:
    struct Gpu;
    void DrawWorld(World& world, const Camera& camera, float aspect);
    void SortFarToNear();
    void DrawMeshes(const LightingState& light, const glm::mat4& viewProj);
    void DrawQuads(World& world, const LightingState& light, const glm::mat4& viewProj);
    void DrawUi(World& world);

    std::unique_ptr<Gpu> gpu_;
    // Kept from frame to frame, so that a steady frame allocates nothing.
    DrawList list_;
    FarToNearOrder farToNear_;
    std::vector<GameObject*> roots_;
    UiPainter painter_;
    RenderStats stats_;
    bool paused_ = false;
};
} // namespace zr
