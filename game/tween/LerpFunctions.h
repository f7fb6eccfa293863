// LerpFunctions: the game's library of timed routines. Each operation only builds a
// routine from its arguments and returns it; the caller starts it on one of its own
// components (`owner.StartRoutine(LerpFunctions::LocalScale(t, to, 0.3f))`), which runs
// the first step inside the start call, and may keep the handle to stop it early.
// Nothing is kept between calls. Durations are seconds of game time and must be positive.
//
// Families (the frame is in TweenRoutine):
// - eased tweens: end without writing once `t` >= 1 or the transform is gone;
// - placing tweens: end by writing the exact target once the progress has reached 1;
// - ratio tweens: end once the progress is above 1 (some also when the target is gone);
// - one-shot actions: wait, act once, end.
// Start values are read when the motion begins, after any delay. Routines that do not test
// their target rely on the caller to keep it alive; a destroyed target then throws RefError.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>

#include <string>

namespace zr
{
class Animator;
class CameraNoise;
class Collider;
class GameObject;
class Image;
class Transform;
} // namespace zr

class LerpFunctions final : public zr::Component
{
    ZR_COMPONENT(LerpFunctions)
public:
    // Eased tweens (smoothstep twice or linear); all end quietly when the transform is gone.
    static zr::Routine SmoothMovement(zr::Ref<zr::Transform> transform, glm::vec3 to, float time);
    // Homes in on `to`'s world position, read again at every step; `to` must stay alive.
    static zr::Routine SmoothMovementUpdated(zr::Ref<zr::Transform> transform, zr::Ref<zr::Transform> to, float time);
    static zr::Routine LocalSmoothMovement(zr::Ref<zr::Transform> transform, glm::vec3 to, float time);
    static zr::Routine LocalSmoothMovementWithDelay(float delayTime, zr::Ref<zr::Transform> transform, glm::vec3 to,
                                                    float time);
    // Three arguments: the eased linear move. The four-argument overload is the placing one.
    static zr::Routine LocalLinearMovement(zr::Ref<zr::Transform> transform, glm::vec3 to, float time);
    static zr::Routine LocalLinearMovementWithDelay(zr::Ref<zr::Transform> transform, glm::vec3 to, float time,
                                                    float delayTime);
    static zr::Routine LocalScale(zr::Ref<zr::Transform> transform, glm::vec3 to, float time);
    static zr::Routine LocalScaleWithDelay(float delayTime, zr::Ref<zr::Transform> transform, glm::vec3 to,
                                           float time);
    // Starts at the fraction `done` of the way from `from`; with `done` >= 1 writes nothing.
    static zr::Routine LocalScaleContinueFrom(zr::Ref<zr::Transform> transform, glm::vec3 from, glm::vec3 to,
                                              float time, float done);
    // A straight world-space line, no arc.
    static zr::Routine Throw(zr::Ref<zr::Transform> objectToMove, glm::vec3 targetPos, float time);

    // Placing tweens: land exactly on the target. No existence test.
    // `accuracy` has no effect (5 is the customary value); it only selects this overload.
    static zr::Routine LocalLinearMovement(zr::Ref<zr::Transform> objectToMove, glm::vec3 targetPos, float time,
                                           float accuracy);
    static zr::Routine LinearMovementWithDelay(zr::Ref<zr::Transform> objectToMove, glm::vec3 targetPos, float time,
                                               float delayTime);
    // After the wait: disables the object's Collider, makes its Rigidbody kinematic (it
    // must have both) and moves it by `deltaY` along world y.
    static zr::Routine HideDetailWithDelay(zr::Ref<zr::GameObject> objectToMove, float deltaY, float time,
                                           float delayTime);

    // Ratio tweens. The rotations turn each Euler angle the short way round and end
    // quietly when the transform is gone.
    static zr::Routine RotateEuler(zr::Ref<zr::Transform> objectToRotate, glm::vec3 targetRotate, float time);
    static zr::Routine RotateEulerDelay(zr::Ref<zr::Transform> objectToRotate, glm::vec3 targetRotate, float time,
                                        float delay);
    static zr::Routine RotateLocalEuler(zr::Ref<zr::Transform> objectToRotate, glm::vec3 targetRotate, float time);
    static zr::Routine RotateLocalEulerDelay(zr::Ref<zr::Transform> objectToRotate, glm::vec3 targetRotate,
                                             float time, float delay);
    // Playback speed of the Animator on `t`; ends quietly when `t` is gone.
    static zr::Routine SmoothAnimatorSpeed(zr::Ref<zr::GameObject> t, float to, float time);
    static zr::Routine ScaleFromToByTime(zr::Ref<zr::Transform> objectToScale, glm::vec3 fromScale,
                                         glm::vec3 targetScale, float time);
    // Half a turn of `cameraTransform` about the world vertical through `centerTransform`.
    static zr::Routine RotateAroundObject(zr::Ref<zr::Transform> cameraTransform,
                                          zr::Ref<zr::Transform> centerTransform, float time);
    // Keeps `obj` facing `target` (world up as up) for about `time` seconds.
    static zr::Routine LookAtCamera(zr::Ref<zr::Transform> obj, zr::Ref<zr::Transform> target, float time);
    // Noise amplitude gain from 0 up to `intensity` in `time` / 2, then back to exactly 0.
    static zr::Routine SmoothCameraShake(zr::Ref<zr::CameraNoise> camera, float intensity, float time);

    // One-shot actions: wait `time`, then act once.
    static zr::Routine Activate(zr::Ref<zr::GameObject> g, float time);
    // Does nothing if `g` was destroyed during the wait.
    static zr::Routine Deactivate(zr::Ref<zr::GameObject> g, float time);
    static zr::Routine ActivateCollider(zr::Ref<zr::Collider> g, float time, bool status);
    // Enables or disables the Animator on `t`.
    static zr::Routine WorkingAnimator(zr::Ref<zr::GameObject> t, float time, bool status);
    // Plays the ParticleSystem on `g`.
    static zr::Routine PlayParticleDelay(zr::Ref<zr::GameObject> g, float time);
    static zr::Routine PlayAnimatorWithDelay(zr::Ref<zr::Animator> g, float delay, std::string animationName);
    // Sets whether the image receives touches.
    static zr::Routine ChangeRaycastImage(zr::Ref<zr::Image> i, bool status, float delay);
};
