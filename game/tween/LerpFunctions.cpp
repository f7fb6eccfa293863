// LerpFunctions: each member names its property, its family and its curve; the frame
// (delay, start read, stop test, progress, curve, write, wait) lives in TweenRoutine and
// the family tweens. Only the members with a motion of their own (the orbit, the look-at,
// the shake, the hiding detail) spell out their loop, on the same progress and curves.
#include "game/tween/LerpFunctions.h"

#include "engine/animation/Animator.h"
#include "engine/camera/CameraNoise.h"
#include "engine/core/Assert.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/tween/MemberProperty.h"
#include "game/tween/TweenProgress.h"
#include "game/tween/TweenRoutine.h"

using namespace zr;

namespace
{
constexpr auto kLinear = TweenCurve::Kind::Linear;
constexpr auto kSmooth = TweenCurve::Kind::SmoothStepTwice;
constexpr auto kShortestAngle = TweenCurve::Kind::ShortestAngle;
constexpr auto kEndsWhenGone = ExistenceTest::EndsWhenGone;
constexpr auto kCallerKeepsAlive = ExistenceTest::CallerKeepsAlive;

// A component the member needs on its target object; its absence is the caller's bug.
template <class T>
T& Required(const GameObject& object, const char* member)
{
    T* component = object.GetComponent<T>();
    ZR_ASSERT(component != nullptr, std::string(member) + " needs a " + std::string(T::kTypeName) + " on " +
                                        object.Path());
    return *component;
}

// The playback speed of the Animator on a scene object; the object is what must exist.
class AnimatorSpeedProperty
{
public:
    using Value = float;

    explicit AnimatorSpeedProperty(Ref<GameObject> object) : object_(std::move(object)) {}

    bool Exists() const { return object_.alive(); }
    float Read() const { return Controller().Speed(); }
    void Write(float speed) const { Controller().SetSpeed(speed); }

private:
    Animator& Controller() const { return Required<Animator>(*object_, "SmoothAnimatorSpeed"); }

    Ref<GameObject> object_;
};

using AmplitudeGainProperty = MemberProperty<CameraNoise, &CameraNoise::amplitudeGain>;
} // namespace

// Eased tweens.

Routine LerpFunctions::SmoothMovement(Ref<Transform> transform, glm::vec3 to, float time)
{
    return TweenRoutine::Eased<kSmooth>(PositionProperty(transform), to, time);
}

Routine LerpFunctions::SmoothMovementUpdated(Ref<Transform> transform, Ref<Transform> to, float time)
{
    return TweenRoutine::Eased<kSmooth>(PositionProperty(transform), PositionProperty(to), time);
}

Routine LerpFunctions::LocalSmoothMovement(Ref<Transform> transform, glm::vec3 to, float time)
{
    return TweenRoutine::Eased<kSmooth>(LocalPositionProperty(transform), to, time);
}

Routine LerpFunctions::LocalSmoothMovementWithDelay(float delayTime, Ref<Transform> transform, glm::vec3 to,
                                                    float time)
{
    return TweenRoutine::Eased<kSmooth>(LocalPositionProperty(transform), to, time, {.delay = delayTime});
}

Routine LerpFunctions::LocalLinearMovement(Ref<Transform> transform, glm::vec3 to, float time)
{
    return TweenRoutine::Eased<kLinear>(LocalPositionProperty(transform), to, time);
}

Routine LerpFunctions::LocalLinearMovementWithDelay(Ref<Transform> transform, glm::vec3 to, float time,
                                                    float delayTime)
{
    return TweenRoutine::Eased<kLinear>(LocalPositionProperty(transform), to, time, {.delay = delayTime});
}

Routine LerpFunctions::LocalScale(Ref<Transform> transform, glm::vec3 to, float time)
{
    return TweenRoutine::Eased<kLinear>(LocalScaleProperty(transform), to, time);
}

Routine LerpFunctions::LocalScaleWithDelay(float delayTime, Ref<Transform> transform, glm::vec3 to, float time)
{
    return TweenRoutine::Eased<kLinear>(LocalScaleProperty(transform), to, time, {.delay = delayTime});
}

Routine LerpFunctions::LocalScaleContinueFrom(Ref<Transform> transform, glm::vec3 from, glm::vec3 to, float time,
                                              float done)
{
    return TweenRoutine::Eased<kLinear>(LocalScaleProperty(transform), to, time, {.from = from, .done = done});
}

Routine LerpFunctions::Throw(Ref<Transform> objectToMove, glm::vec3 targetPos, float time)
{
    return TweenRoutine::Eased<kLinear>(PositionProperty(objectToMove), targetPos, time);
}

// Placing tweens.

Routine LerpFunctions::LocalLinearMovement(Ref<Transform> objectToMove, glm::vec3 targetPos, float time,
                                           float /*accuracy*/)
{
    return TweenRoutine::Placing(LocalPositionProperty(objectToMove), targetPos, time);
}

Routine LerpFunctions::LinearMovementWithDelay(Ref<Transform> objectToMove, glm::vec3 targetPos, float time,
                                               float delayTime)
{
    return TweenRoutine::Placing(PositionProperty(objectToMove), targetPos, time, {.delay = delayTime});
}

Routine LerpFunctions::HideDetailWithDelay(Ref<GameObject> objectToMove, float deltaY, float time, float delayTime)
{
    co_await WaitSeconds{delayTime};
    Required<Collider>(*objectToMove, "HideDetailWithDelay").SetEnabled(false);
    Required<Rigidbody>(*objectToMove, "HideDetailWithDelay").SetKinematic(true);
    const PositionProperty position(objectToMove->GetTransform());
    const glm::vec3 start = position.Read();
    PlacingTween<PositionProperty> motion(position, start + glm::vec3(0.0f, deltaY, 0.0f), time, {.from = start});
    while (motion.Step())
        co_await NextFrame{};
}

// Ratio tweens.

Routine LerpFunctions::RotateEuler(Ref<Transform> objectToRotate, glm::vec3 targetRotate, float time)
{
    return TweenRoutine::Ratio<kShortestAngle, kEndsWhenGone>(EulerAnglesProperty(objectToRotate), targetRotate, time);
}

Routine LerpFunctions::RotateEulerDelay(Ref<Transform> objectToRotate, glm::vec3 targetRotate, float time, float delay)
{
    return TweenRoutine::Ratio<kShortestAngle, kEndsWhenGone>(EulerAnglesProperty(objectToRotate), targetRotate, time,
                                                              {.delay = delay});
}

Routine LerpFunctions::RotateLocalEuler(Ref<Transform> objectToRotate, glm::vec3 targetRotate, float time)
{
    return TweenRoutine::Ratio<kShortestAngle, kEndsWhenGone>(LocalEulerAnglesProperty(objectToRotate), targetRotate,
                                                              time);
}

Routine LerpFunctions::RotateLocalEulerDelay(Ref<Transform> objectToRotate, glm::vec3 targetRotate, float time,
                                             float delay)
{
    return TweenRoutine::Ratio<kShortestAngle, kEndsWhenGone>(LocalEulerAnglesProperty(objectToRotate), targetRotate,
                                                              time, {.delay = delay});
}

Routine LerpFunctions::SmoothAnimatorSpeed(Ref<GameObject> t, float to, float time)
{
    return TweenRoutine::Ratio<kLinear, kEndsWhenGone>(AnimatorSpeedProperty(t), to, time);
}

Routine LerpFunctions::ScaleFromToByTime(Ref<Transform> objectToScale, glm::vec3 fromScale, glm::vec3 targetScale,
                                         float time)
{
    return TweenRoutine::Ratio<kLinear, kCallerKeepsAlive>(LocalScaleProperty(objectToScale), targetScale, time,
                                                           {.from = fromScale});
}

Routine LerpFunctions::RotateAroundObject(Ref<Transform> cameraTransform, Ref<Transform> centerTransform, float time)
{
    // The angle is the frame's share of half a turn, unclamped: the run may overshoot by
    // at most one step.
    TweenProgress ratio(time);
    while (!ratio.Passed())
    {
        ratio.Advance();
        cameraTransform->RotateAround(centerTransform->Position(), {0.0f, -1.0f, 0.0f},
                                      -180.0f * Time::DeltaTime() / time);
        co_await NextFrame{};
    }
}

Routine LerpFunctions::LookAtCamera(Ref<Transform> obj, Ref<Transform> target, float time)
{
    TweenProgress ratio(time);
    while (!ratio.Passed())
    {
        ratio.Advance();
        obj->LookAt(target->Position(), {0.0f, 1.0f, 0.0f});
        co_await NextFrame{};
    }
}

Routine LerpFunctions::SmoothCameraShake(Ref<CameraNoise> camera, float intensity, float time)
{
    // Two ratio tweens of half the time each; the fall begins in the step whose test
    // ended the rise, and its last write is exactly 0.
    using Phase = RatioTween<kLinear, kCallerKeepsAlive, AmplitudeGainProperty>;
    const AmplitudeGainProperty amplitude(camera);
    Phase rise(amplitude, intensity, time * 0.5f, {.from = 0.0f});
    while (rise.Step())
        co_await NextFrame{};
    Phase fall(amplitude, 0.0f, time * 0.5f, {.from = intensity});
    while (fall.Step())
        co_await NextFrame{};
}

// One-shot actions.

Routine LerpFunctions::Activate(Ref<GameObject> g, float time)
{
    return TweenRoutine::AfterDelay(time, [g] { g->SetActive(true); });
}

Routine LerpFunctions::Deactivate(Ref<GameObject> g, float time)
{
    return TweenRoutine::AfterDelay(time, [g] {
        if (g)
            g->SetActive(false);
    });
}

Routine LerpFunctions::ActivateCollider(Ref<Collider> g, float time, bool status)
{
    return TweenRoutine::AfterDelay(time, [g, status] { g->SetEnabled(status); });
}

Routine LerpFunctions::WorkingAnimator(Ref<GameObject> t, float time, bool status)
{
    return TweenRoutine::AfterDelay(time,
                                    [t, status] { Required<Animator>(*t, "WorkingAnimator").SetEnabled(status); });
}

Routine LerpFunctions::PlayParticleDelay(Ref<GameObject> g, float time)
{
    return TweenRoutine::AfterDelay(time, [g] { Required<ParticleSystem>(*g, "PlayParticleDelay").Play(); });
}

Routine LerpFunctions::PlayAnimatorWithDelay(Ref<Animator> g, float delay, std::string animationName)
{
    return TweenRoutine::AfterDelay(delay, [g, name = std::move(animationName)] { g->Play(name); });
}

Routine LerpFunctions::ChangeRaycastImage(Ref<Image> i, bool status, float delay)
{
    return TweenRoutine::AfterDelay(delay, [i, status] { i->SetRaycastTarget(status); });
}
