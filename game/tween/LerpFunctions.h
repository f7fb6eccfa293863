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
// - alpha fades: move only the alpha and end by a test on the live alpha;
// - accuracy and settling tweens: end once the live value is within a tolerance of the
//   target, so the last write can stop up to that tolerance short of it;
// - one-shot actions: wait, act once, end.
// Start values are read when the motion begins, after any delay. Routines that do not test
// their target rely on the caller to keep it alive; a destroyed target then throws RefError.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace zr
{
class Animator;
class AudioSource;
class Camera;
class CameraNoise;
class Collider;
class GameObject;
class Image;
class Material;
class RawImage;
class RectTransform;
class Rigidbody;
class SkinnedMeshRenderer;
class SpriteRenderer;
class Text;
class TextLabel;
class Texture;
class Transform;
} // namespace zr

namespace game
{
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
    static zr::Routine LocalScaleWithDelay(float delayTime, zr::Ref<zr::Transform> transform, glm::vec3 to, float time);
    // Starts at the fraction `done` of the way from `from`; with `done` >= 1 writes nothing.
    static zr::Routine LocalScaleContinueFrom(zr::Ref<zr::Transform> transform, glm::vec3 from, glm::vec3 to,
                                              float time, float done);
    // A straight world-space line, no arc.
    static zr::Routine Throw(zr::Ref<zr::Transform> objectToMove, glm::vec3 targetPos, float time);

    // Placing tweens: land exactly on the target. No existence test.
    // `accuracy` has no effect; it only selects this overload.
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
    static zr::Routine RotateLocalEulerDelay(zr::Ref<zr::Transform> objectToRotate, glm::vec3 targetRotate, float time,
                                             float delay);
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

    // Alpha fades: the alpha runs linearly from the start colour's to the target alpha
    // while the live alpha passes the member's test (above the target when fading down,
    // below it when fading up). Only the sprite fades and fromAlphaToAlpha end quietly
    // when their target is gone.
    static zr::Routine alphaToZero(zr::Ref<zr::Image> s, float time);
    static zr::Routine ImageAlphaToZero(zr::Ref<zr::Image> s, float time, float delay);
    static zr::Routine alphaToOne(zr::Ref<zr::Image> s, float time);
    static zr::Routine alphaToZeroRaw(zr::Ref<zr::RawImage> s, float time, float limit);
    static zr::Routine alphaToOneRaw(zr::Ref<zr::RawImage> s, float time);
    static zr::Routine alphaToZeroSprite(zr::Ref<zr::SpriteRenderer> s, float time);
    static zr::Routine alphaToOneSprite(zr::Ref<zr::SpriteRenderer> s, float time);
    // Fades up only: a start alpha at or above `dest` ends it at once.
    static zr::Routine alphaToFloatSprite(zr::Ref<zr::SpriteRenderer> s, float dest, float time);
    static zr::Routine alphaToZeroTextDelay(zr::Ref<zr::Text> s, float time, float delay);
    static zr::Routine alphaToOneText(zr::Ref<zr::Text> s, float time);
    static zr::Routine AlphaToZeroTextMesh(zr::Ref<zr::TextLabel> s, float time);
    // Waits `delay` (even 0: one frame), then fades from `from` up or down to `to`; ends
    // once the live alpha is within FadeTween's `kNearAlpha` of `to`.
    static zr::Routine fromAlphaToAlpha(zr::Ref<zr::Image> s, float from, float to, float time, float delay = 0.0f);

    // Colour, material, sprite and shape members.
    static zr::Routine ColorToColor(zr::Ref<zr::Image> s, glm::vec4 from, glm::vec4 to, float time, float delay);
    // Tints the own material instance of the SkinnedMeshRenderer on `obj`: its main colour
    // and "_EmissionColor" both become linear(start, to, ratio).
    static zr::Routine ChangeMaterialColor(zr::Ref<zr::GameObject> obj, glm::vec4 to, float time);
    // The same on the MeshRenderer of `obj`.
    static zr::Routine ChangeMaterialMeshColor(zr::Ref<zr::GameObject> obj, glm::vec4 to, float time);
    // Blend shape 0: set to `from` when the motion begins, then linear to `to`.
    static zr::Routine ChangeBlendshape(zr::Ref<zr::SkinnedMeshRenderer> m, float from, float to, float time,
                                        float delay);
    // The MeshRenderer on `g` gets `newMat` as its material.
    static zr::Routine ChangeMaterialDelay(zr::Ref<zr::GameObject> g, std::shared_ptr<zr::Material> newMat,
                                           float delay);
    // The SpriteRenderer on `obj` shows `s`.
    static zr::Routine ChangeSpriteDelay(zr::Ref<zr::GameObject> obj, std::shared_ptr<const zr::Texture> s,
                                         float delayTime);
    // On `go`: enables its PointerArea (its UI event trigger), fills its Image and makes
    // it opaque white.
    static zr::Routine ActivateBuildingButton(zr::Ref<zr::GameObject> go, float delay);

    // Fill and volume members.
    // Ends once the live fill amount is within `kFillTolerance` of `am` (a fill of 1.5
    // never ends).
    static zr::Routine SmoothFillAmount(zr::Ref<zr::Image> img, float am, float time);
    // Ends at once if `img` is gone, else writes `from` and runs until the progress is 1.
    static zr::Routine SmoothFillerAmount(zr::Ref<zr::Image> img, float from, float to, float time);
    static zr::Routine SmoothFillerAmountWithDelay(zr::Ref<zr::Image> img, float from, float to, float time,
                                                   float delayTime);
    // Ends once the live volume is within `kVolumeTolerance` of `end`.
    static zr::Routine smoothAudioFloat(zr::Ref<zr::AudioSource> start, float end, float time);

    // Number and text members.
    // Counts the Text on `t` from `from` to `to` in whole numbers, a `del`-th of the rest
    // plus 1 per frame, landing exactly on `to`; `del` must be at least 1.
    static zr::Routine ChangeNumberSmooth(zr::Ref<zr::GameObject> t, float from, float to, int del = 10);
    // Counts `time` seconds down as "mm:ss"; writes no last text when the time runs out.
    static zr::Routine TimeToText(zr::Ref<zr::Text> s, float time);
    // Counts `time` seconds down with one decimal ("2.0").
    static zr::Routine ReloadingTimer(zr::Ref<zr::Text> s, float time);
    // Not a routine: a short text with a thousands suffix ("1.5K", "2.5B"); numbers up to
    // `kWholeNumbersUpTo` are whole numbers, and beyond "Q" no suffix is added.
    static std::string NumberToExponent(float i);

    // Accuracy tweens: linear from the value read when the motion begins, ending once the
    // live value is not farther than `accuracy` from the target.
    // The default accuracy stops a short move before it starts.
    static zr::Routine lerpByTimeNotLocal(zr::Ref<zr::Transform> objectToMove, glm::vec3 targetPos, float time,
                                          float accuracy = 5.0f);
    static zr::Routine scaleByTime(zr::Ref<zr::Transform> objectToScale, glm::vec3 targetScale, float time,
                                   float accuracy = 0.01f);
    // Linear per Euler angle (not the short way); the distance is taken between the angles
    // the transform reports (each in [0, 360)) and `targetRotate` as passed, and the
    // routine also ends once the progress reaches `kRotationProgressLimit`. Ends quietly
    // when the transform is gone.
    static zr::Routine rotateByTime(zr::Ref<zr::Transform> objectToRotate, glm::vec3 targetRotate, float time,
                                    float accuracy = 0.05f);
    static zr::Routine rotateLocalEulerByTime(zr::Ref<zr::Transform> objectToRotate, glm::vec3 targetRotate, float time,
                                              float accuracy = 0.05f);
    static zr::Routine RotateLocalEulerWithDelay(zr::Ref<zr::Transform> objectToRotate, glm::vec3 targetRotate,
                                                 float time, float delayTime, float accuracy = 0.05f);
    // No duration: each step covers the fraction `speed` (0..1) of the rest of the way.
    static zr::Routine smoothMove(zr::Ref<zr::Transform> objectToMove, glm::vec3 targetPos, float speed,
                                  float accuracy = 1.0f);
    // As smoothMove, on the width of the UI rectangle; its height does not change.
    static zr::Routine smoothChangeSizeDelta(zr::Ref<zr::RectTransform> obj, float to, float speed,
                                             float accuracy = 1.0f);

    // Settling tweens: end once the live camera value is within `kCameraTolerance` of the
    // target.
    static zr::Routine SmoothCameraFOWDelay(zr::Ref<zr::Camera> camera, float targetFow, float time, float delayTime);
    static zr::Routine SmoothCameraOrthoSize(zr::Ref<zr::Camera> camera, float to, float time);

    // Special motions.
    // One full turn of the world Euler x angle in `duration` seconds (none if <= 0).
    static zr::Routine Rotate(zr::Ref<zr::Transform> obj, float duration);
    // A straight local move timed by the game clock; it stops up to one frame's travel
    // short of `end_pos` and does not place the object on it.
    static zr::Routine smoothMoveByTime(zr::Ref<zr::Transform> objectToMove, glm::vec3 end_pos, float time);
    // `kDampingFrames` frames of damping both velocities by `kDamping`, whatever the frame
    // rate.
    static zr::Routine SmoothDisableRigidbody(zr::Ref<zr::Rigidbody> t);
};
} // namespace game
