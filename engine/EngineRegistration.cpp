// Every engine component class a scene file may name: base classes first (files name
// them in references, and the abstract ones cannot be added), then the leaves, by module.
// A new engine component is added here, and nowhere else.
#include "engine/EngineRegistration.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace zr
{
void RegisterEngineComponents(ComponentRegistry& registry)
{
    // Bases.
    registry.Register<Collider>();
    registry.Register<Renderer>();
    registry.Register<Graphic>();

    // Physics.
    registry.Register<BoxCollider>();
    registry.Register<SphereCollider>();
    registry.Register<CapsuleCollider>();
    registry.Register<MeshCollider>();
    registry.Register<Rigidbody>();
    registry.Register<BallJoint>();

    // Rendering.
    registry.Register<Camera>();
    registry.Register<MeshRenderer>();
    registry.Register<SkinnedMeshRenderer>();
    registry.Register<SpriteRenderer>();
    registry.Register<TextLabel>();
    registry.Register<ParticleSystem>();
    registry.Register<SceneLighting>();

    // UI.
    registry.Register<Canvas>();
    registry.Register<RectTransform>();
    registry.Register<Image>();
    registry.Register<Text>();
    registry.Register<RawImage>();
    registry.Register<Button>();
    registry.Register<PointerArea>();

    // Animation, cameras, audio.
    registry.Register<Animator>();
    registry.Register<VirtualCamera>();
    registry.Register<CameraNoise>();
    registry.Register<CameraBrain>();
    registry.Register<AudioSource>();
}
} // namespace zr
