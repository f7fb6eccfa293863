/*
 * Draws a World each frame: it clears the picture, collects and sorts what is enabled, draws it
 * through the main camera and paints the overlays last. DrawWorld fills `list_` once, and the mesh
 * and quad passes both read it. The passes also share GL state, so their order matters: quads rely
 * on the depth test and blend function the mesh pass set. Render zeroes `stats_` and the passes
 * add to it. While `gpu_` is null nothing is drawn.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/GlApi.h"
#include "engine/render/OverlayList.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/GlQuadBatch.h"
#include "engine/render/detail/GlShaders.h"
#include "engine/render/detail/GlShapeMeshes.h"
#include "engine/render/detail/GlTextureCache.h"
#include "engine/render/detail/GlUiBatch.h"
#include "engine/render/detail/RenderList.h"

#include <string>

namespace zr
{
namespace
{
const glm::vec4 kNoCameraColor{0.1f, 0.1f, 0.12f, 1.0f};

// The fog function goes in front because GLSL needs a function declared before the code that calls
// it.
std::string Fragment(const char* main) { return std::string(shaders::kFogFunction) + main; }

// The lit and quad programs take the same fog values, so meshes and quads at one distance fade
// alike; the UI program has no fog.
void SetFog(GlProgram& program, const LightingState& light, const glm::vec3& cameraPosition)
{
    program.Set("uCameraPos", cameraPosition);
    program.Set("uFogColor", light.fogColor);
    program.Set("uFogRange", glm::vec2(light.fogStart, light.fogEnd));
    program.Set("uFogOn", light.fog ? 1 : 0);
}
} // namespace

struct RenderSystem::Gpu
{
    GlProgram lit{shaders::kLitVertex, Fragment(shaders::kLitFragmentMain).c_str()};
    GlProgram quads{shaders::kQuadVertex, Fragment(shaders::kQuadFragmentMain).c_str()};
    GlProgram ui{shaders::kUiVertex, shaders::kUiFragment};
    GlShapeMeshes meshes;
    GlQuadBatch quadBatch;
    GlUiBatch uiBatch;
    GlTextureCache textures;
};

RenderSystem::RenderSystem(World&)
{
    ZR_ASSERT(gl::ContextCurrent(), "RenderSystem needs a window's OpenGL context; headless worlds must not create it");
    gpu_ = std::make_unique<Gpu>();
}

// release() skips Gpu's destructor, so no GL call is made without a context; otherwise the
// unique_ptr frees it as usual.
RenderSystem::~RenderSystem()
{
    // Without the context (already torn down) the GPU objects went with it.
    if (!gl::ContextCurrent())
        (void)gpu_.release();
}

void RenderSystem::DropGpuObjects() { gpu_.reset(); }

// Does nothing if the objects still exist, so a call without a preceding DropGpuObjects keeps
// them.
void RenderSystem::RemakeGpuObjects()
{
    ZR_ASSERT(gl::ContextCurrent(), "GPU objects are made in a current context");
    if (gpu_ == nullptr)
        gpu_ = std::make_unique<Gpu>();
}

void RenderSystem::Render(World& world)
{
    // Returning before the reset below keeps the last drawn frame's numbers in LastFrame(); an
    // empty screen reports zeros instead.
    if (paused_ || gpu_ == nullptr)
        return;
    stats_ = {};
    glm::ivec2 screen = world.Pointer().screen;
    glm::ivec2 origin = world.Pointer().origin;
    if (screen.x <= 0 || screen.y <= 0)
        return;
    // glClear skips the depth buffer while depth writes are off.
    glDepthMask(GL_TRUE);
    // An offset picture leaves bars around it. The scissor test is still off here, so this clear
    // reaches the whole window.
    if (origin != glm::ivec2(0))
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f); // the bars beside the picture
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glViewport(origin.x, origin.y, screen.x, screen.y);
    glScissor(origin.x, origin.y, screen.x, screen.y);
    // glClear ignores the viewport; only the scissor box limits it.
    glEnable(GL_SCISSOR_TEST); // the picture's clear stays inside the picture
    const Camera* camera = Camera::Main();
    glm::vec4 clear = camera != nullptr ? camera->clearColor : kNoCameraColor;
    glClearColor(clear.x, clear.y, clear.z, clear.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    // Without a camera the overlays still draw, over the plain background. The size check above
    // keeps the aspect from dividing by zero.
    if (camera != nullptr)
        DrawWorld(world, *camera, float(screen.x) / float(screen.y));
    DrawUi(world);
    gpu_->textures.EndFrame();
}

void RenderSystem::DrawWorld(World& world, const Camera& camera, float aspect)
{
    const Transform& eye = camera.GetTransform();
    list_.Clear();
    // The view must be set before collecting, since drawables such as camera-facing labels read
    // its axes while they add their quads.
    list_.view = {eye.Position(), eye.Right(), eye.Up(), eye.Forward()};
    if (const auto* drawables = world.FindSystem<RenderList>())
        drawables->Collect(list_);
    // Sorting comes before DrawMeshes, which uploads the blended instances in list order.
    SortFarToNear();
    const LightingState light = SceneLighting::Current(world, roots_);
    const glm::mat4 viewProj = camera.Projection(aspect) * camera.View();
    DrawMeshes(light, viewProj);
    DrawQuads(world, light, viewProj);
    // Only opaque instances are added here; DrawMeshes has already counted the blended ones.
    for (int i = 0; i < kMeshShapeCount; ++i)
        stats_.meshInstances += list_.Opaque(MeshShape(i)).size();
}

void RenderSystem::SortFarToNear()
{
    const glm::vec3 eye = list_.view.position;
    // Column 3 of a model matrix is its translation, so a mesh sorts by its origin. A quad sorts
    // by its centre, the midpoint of two opposite corners.
    farToNear_.Sort(list_.Blended(), eye, [](const BlendedMesh& m) { return glm::vec3(m.instance.model[3]); });
    farToNear_.Sort(list_.Quads(), eye, [](const WorldQuad& q) { return (q.corners[0] + q.corners[2]) * 0.5f; });
}

void RenderSystem::DrawMeshes(const LightingState& light, const glm::mat4& viewProj)
{
    Gpu& gpu = *gpu_;
    gpu.meshes.Upload(list_, list_.Blended());
    // The view mirrors z (left-handed world), which turns outside faces clockwise.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    gpu.lit.Use();
    gpu.lit.Set("uViewProj", viewProj);
    SetFog(gpu.lit, light, list_.view.position);
    gpu.lit.Set("uLightDir", glm::normalize(light.direction));
    gpu.lit.Set("uLightColor", light.lightColor);
    gpu.lit.Set("uLightIntensity", light.lightIntensity);
    gpu.lit.Set("uSkyColor", light.skyColor);
    gpu.lit.Set("uGroundColor", light.groundColor);
    stats_.drawCalls += gpu.meshes.DrawOpaque();

    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: drawing alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE); // blended surfaces test depth but do not hide each other
    stats_.drawCalls += gpu.meshes.DrawBlended(list_.Blended());
    stats_.meshInstances += list_.Blended().size();
}

void RenderSystem::DrawQuads(World& world, const LightingState& light, const glm::mat4& viewProj)
{
    Gpu& gpu = *gpu_;
    glDisable(GL_CULL_FACE); // quads show both sides
    glEnable(GL_BLEND);
    // Quads are still hidden by nearer opaque meshes through the depth test, but write no depth
    // themselves.
    glDepthMask(GL_FALSE);
    gpu.quads.Use();
    gpu.quads.Set("uViewProj", viewProj);
    gpu.quads.Set("uTexture", 0);
    SetFog(gpu.quads, light, list_.view.position);
    stats_.drawCalls += gpu.quadBatch.DrawQuads(list_.Quads(), gpu.textures);
    stats_.worldQuads = list_.Quads().size();
    if (DebugDraw::Enabled())
        if (const auto* debug = world.FindSystem<DebugDraw>())
            stats_.drawCalls += gpu.quadBatch.DrawLines(debug->Lines(), gpu.textures);
    // Depth writes go back on for whatever draws next.
    glDepthMask(GL_TRUE);
}

void RenderSystem::DrawUi(World& world)
{
    const auto* overlays = world.FindSystem<OverlayList>();
    if (overlays == nullptr)
        return;
    painter_.Clear();
    for (ScreenOverlay* overlay : overlays->Overlays())
        overlay->PaintOverlay(world, painter_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Set again because DrawWorld, which also sets it, is skipped when there is no camera.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gpu_->ui.Use();
    gpu_->ui.Set("uScreen", glm::vec2(world.Pointer().screen));
    gpu_->ui.Set("uTexture", 0);
    stats_.drawCalls += gpu_->uiBatch.Draw(painter_.Quads(), gpu_->textures);
    stats_.uiQuads = painter_.Quads().size();
}
} // namespace zr
