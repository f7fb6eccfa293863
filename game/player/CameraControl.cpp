// CameraControl: view selection, lens size and camera shake.
// Invariants: `_cameraSwitchAnimator` and `_cameraNoise` are found once, when the
// component is created; `_shakeCoroutine` names the last shake started (it may have
// ended by itself, and stopping an ended routine does nothing), so a new shake always
// replaces the old one instead of running beside it.
#include "game/player/CameraControl.h"

#include "engine/core/GameObject.h"
#include "game/tween/LerpFunctions.h"

namespace game
{
void CameraControl::Awake()
{
    Instance = this;
    _cameraSwitchAnimator = GetComponent<zr::Animator>();
    if (_playCamera)
        _cameraNoise = _playCamera->GetComponent<zr::CameraNoise>();
}

void CameraControl::CameraState(CameraStates state)
{
    _state = state;
    _cameraSwitchAnimator->Play(CameraStatesName(state));
}

void CameraControl::SetCameraSize(float size)
{
    if (_playCamera)
        _playCamera->orthographicSize = size;
}

void CameraControl::CameraShake(float intensity, float time)
{
    ZR_ASSERT(_cameraNoise, "CameraShake needs a CameraNoise on the gameplay camera: " + Path());
    if (_shakeCoroutine.IsSet())
    {
        StopRoutine(_shakeCoroutine);
        _shakeCoroutine = {};
    }
    _shakeCoroutine = StartRoutine(LerpFunctions::SmoothCameraShake(_cameraNoise, intensity, time));
    // The routine's first step already wrote its first rising value; the view opens with
    // one frame at full strength, and the routine's next step takes over from there.
    _cameraNoise->amplitudeGain = intensity;
}

void CameraControl::Describe(zr::ComponentType<CameraControl>& type)
{
    type.Field("_playCamera", &CameraControl::_playCamera).Optional();
}
} // namespace game
