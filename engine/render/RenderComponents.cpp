// The render module's components that scene files may name.
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

namespace zr
{
// Each class is named at compile time, so a new component needs both its header above and its own
// line here. Renderer stands ahead of MeshRenderer, whose Describe takes over the base's fields
// through Inherit.
void RegisterRenderComponents(ComponentRegistry& registry)
{
    registry.Register<Camera>();
    registry.Register<Renderer>();
    registry.Register<MeshRenderer>();
    registry.Register<SkinnedMeshRenderer>();
    registry.Register<SpriteRenderer>();
    registry.Register<TextLabel>();
    registry.Register<ParticleSystem>();
    registry.Register<SceneLighting>();
}
} // namespace zr
