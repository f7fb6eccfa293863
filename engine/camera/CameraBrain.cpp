/*
 * Drive computes the live camera's view, notices a change of camera, and shows either that view or
 * a blend towards it. The blend starts from what this object shows at that moment, read back by
 * Shown. Target is computed on every driven frame, so the noise keeps running during a blend.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/camera/detail/CameraBrainSystem.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace zr
{
void CameraBrain::Awake() { GetWorld().GetSystem<CameraBrainSystem>().AddBrain(*this); }

void CameraBrain::Drive(VirtualCamera* live, float deltaTime)
{
    if (live == nullptr)
    {
        // followed_ stays set, so the next live camera can still blend in from the pose left on
        // screen.
        live_ = nullptr;
        return;
    }
    View target = Target(*live, deltaTime);
    if (live_ != live)
    {
        // The very first camera always cuts, as there is no earlier view to ease from.
        blending_ = followed_ && blendTime > 0.0f;
        // Reading the shown pose, not the old camera's, means a change in mid-blend carries on
        // from the halfway view without a jump.
        blendFrom_ = Shown();
        blendElapsed_ = 0.0f;
        live_ = live;
        followed_ = true;
    }
    Show(blending_ ? Blend(target, deltaTime) : target);
}

CameraBrain::View CameraBrain::Target(VirtualCamera& camera, float deltaTime) const
{
    View view{camera.ViewPosition(), camera.ViewRotation(), camera.fieldOfView, camera.orthographic,
              camera.orthographicSize};
    if (auto* noise = camera.GetComponent<CameraNoise>(); noise != nullptr && noise->IsEnabled())
    {
        noise->Advance(deltaTime);
        noise->Apply(view.position, view.rotation);
    }
    return view;
}

CameraBrain::View CameraBrain::Shown() const
{
    // The lens values here stand only when this object has no Camera.
    View view{GetTransform().Position(), GetTransform().Rotation(), 60.0f, false, 5.0f};
    if (const Camera* camera = GetComponent<Camera>())
    {
        view.fieldOfView = camera->fieldOfView;
        view.orthographic = camera->orthographic;
        view.orthographicSize = camera->orthographicSize;
    }
    return view;
}

CameraBrain::View CameraBrain::Blend(const View& target, float deltaTime)
{
    blendElapsed_ += deltaTime;
    float u = std::clamp(blendElapsed_ / blendTime, 0.0f, 1.0f);
    // Smoothstep starts and ends the move gently: with blendTime 1 and 0.25 seconds elapsed, u is
    // 0.25 and w about 0.156.
    float w = u * u * (3.0f - 2.0f * u);
    if (u >= 1.0f)
        blending_ = false;
    // Copying the target first makes the orthographic flag switch at once, since it cannot be
    // interpolated.
    View view = target;
    view.position = glm::mix(blendFrom_.position, target.position, w);
    view.rotation = glm::slerp(blendFrom_.rotation, target.rotation, w);
    view.fieldOfView = glm::mix(blendFrom_.fieldOfView, target.fieldOfView, w);
    view.orthographicSize = glm::mix(blendFrom_.orthographicSize, target.orthographicSize, w);
    return view;
}

void CameraBrain::Show(const View& view)
{
    GetTransform().SetPosition(view.position);
    GetTransform().SetRotation(view.rotation);
    if (Camera* camera = GetComponent<Camera>())
    {
        camera->fieldOfView = view.fieldOfView;
        camera->orthographic = view.orthographic;
        camera->orthographicSize = view.orthographicSize;
    }
}
} // namespace zr
