// CameraControl: the camera director of a level scene, reachable through `Instance`.
// It selects the live view by playing the view's name on the camera-switching animator
// on its own object, shakes the gameplay virtual camera through that camera's noise
// stage, and sets the gameplay camera's lens size. At most one shake runs at a time: a
// new shake stops the running one and opens with one frame at full strength.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/RoutineHandle.h"
#include "game/player/CameraStates.h"

namespace game
{
class CameraControl final : public zr::Component
{
    ZR_COMPONENT(CameraControl)
public:
    // The director of the current level scene; the last one created wins.
    static inline zr::Ref<CameraControl> Instance;

    // The view last selected: GameCamera, with nothing played, until the first write.
    CameraStates CameraState() const { return _state; }
    // Selects a view: plays the animator state of the same name.
    void CameraState(CameraStates state);

    // The gameplay camera's orthographic lens size; nothing without a gameplay camera.
    void SetCameraSize(float size);
    // Peak amplitude `intensity`, up in `time` / 2 and back to exactly 0 in as long.
    void CameraShake(float intensity, float time);

    void Awake() override;

    static void Describe(zr::ComponentType<CameraControl>& type);

private:
    zr::Ref<zr::VirtualCamera> _playCamera;
    zr::Ref<zr::Animator> _cameraSwitchAnimator;
    CameraStates _state = CameraStates::GameCamera;
    zr::RoutineHandle _shakeCoroutine;
    zr::Ref<zr::CameraNoise> _cameraNoise;
};
} // namespace game
