// LerpFunctions: each member names its property, its family and its curve; the frame
// (delay, start read, stop test, progress, curve, write, wait) lives in TweenRoutine and
// the family tweens. Only the members with a motion of their own (the orbit, the look-at,
// the shake, the hiding detail, the counters and the special motions) spell out their
// loop, on the same progress and curves.
#include "game/tween/LerpFunctions.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraNoise.h"
#include "engine/core/Assert.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tween/detail/MemberProperty.h"
#include "game/tween/detail/TweenProgress.h"
#include "game/tween/detail/TweenRoutine.h"
#include "game/tween/detail/TweenText.h"

#include <cmath>

namespace game
{
using namespace zr;

namespace
{
// These aliases are passed as template arguments, so each member fixes its curve and its existence
// test at compile time.
constexpr auto kLinear = TweenCurve::Kind::Linear;
constexpr auto kSmooth = TweenCurve::Kind::SmoothStepTwice;
constexpr auto kShortestAngle = TweenCurve::Kind::ShortestAngle;
constexpr auto kEndsWhenGone = ExistenceTest::EndsWhenGone;
constexpr auto kCallerKeepsAlive = ExistenceTest::CallerKeepsAlive;

// A component the member needs on its target object; its absence is the caller's bug.
template <class T>
T& Required(const GameObject& object, const char* member)
{
    // The lookup runs on each call and nothing is cached, so the reference is the component
    // present at that moment. T must declare kTypeName, which the assert message joins with the
    // member's name and the object's path.
    T* component = object.GetComponent<T>();
    ZR_ASSERT(component != nullptr,
              std::string(member) + " needs a " + std::string(T::kTypeName) + " on " + object.Path());
    return *component;
}

// The playback speed of the Animator on a scene object; the object is what must exist.
class AnimatorSpeedProperty
{
public:
    using Value = float;

    explicit AnimatorSpeedProperty(Ref<GameObject> object) : object_(std::move(object)) {}

    // Only the object is tested. An object that lives but has no Animator does not count as gone:
    // it fails the assert in Required at the next read or write.
    bool Exists() const { return object_.alive(); }
    float Read() const { return Controller().Speed(); }
    void Write(float speed) const { Controller().SetSpeed(speed); }

private:
    // The Animator is looked up again for each read and write, so the property keeps no reference
    // to a component that could be removed between frames.
    Animator& Controller() const { return Required<Animator>(*object_, "SmoothAnimatorSpeed"); }

    Ref<GameObject> object_;
};

using AmplitudeGainProperty = MemberProperty<CameraNoise, &CameraNoise::amplitudeGain>;
using GraphicColorProperty = MemberProperty<Graphic, &Graphic::Color, &Graphic::SetColor>;
using SpriteColorProperty = MemberProperty<SpriteRenderer, &SpriteRenderer::Color, &SpriteRenderer::SetColor>;
using TextLabelColorProperty = MemberProperty<TextLabel, &TextLabel::Color, &TextLabel::SetColor>;
using FillAmountProperty = MemberProperty<Image, &Image::FillAmount, &Image::SetFillAmount>;
using VolumeProperty = MemberProperty<AudioSource, &AudioSource::Volume, &AudioSource::SetVolume>;
using FieldOfViewProperty = MemberProperty<Camera, &Camera::fieldOfView>;
using OrthographicSizeProperty = MemberProperty<Camera, &Camera::orthographicSize>;

// The main colour of a renderer's own material instance, written into "_EmissionColor"
// too. The instance is taken on first use, i.e. when the motion begins, and kept: later
// writes go to that same instance.
template <class RendererType>
class MaterialColorProperty
{
public:
    using Value = glm::vec4;

    // The name is kept as a bare pointer and used only if the renderer is missing, so it must
    // outlive the property. The callers here pass string literals, which do.
    MaterialColorProperty(Ref<GameObject> object, const char* member) : object_(std::move(object)), member_(member) {}

    // This must not go through Instance(): testing existence would then already give the renderer
    // its own material, before the motion has begun.
    bool Exists() const { return object_.alive(); }
    glm::vec4 Read() const { return Instance().color; }
    void Write(const glm::vec4& color) const
    {
        // Both colours get the same four components, alpha included. Read reports the main colour
        // only, so an emission colour that differed beforehand has no part in the blend and is
        // replaced at the first write.
        Material& material = Instance();
        material.color = color;
        material.SetColor("_EmissionColor", color);
    }

private:
    // Read and Write are const, hence the mutable material_: whichever runs first fills it, and
    // from then on the renderer is not looked up again.
    Material& Instance() const
    {
        if (!material_)
        {
            Renderer& renderer = Required<RendererType>(*object_, member_);
            // The order matters: GetMaterial comes first so that SharedMaterial then returns the
            // renderer's own copy. Without that call the colour would be written into a material
            // that other renderers may share, and they would change too.
            renderer.GetMaterial(); // makes the renderer's own copy
            material_ = renderer.SharedMaterial();
        }
        return *material_;
    }

    Ref<GameObject> object_;
    const char* member_;
    mutable MaterialPtr material_;
};

// The weight of blend shape 0 of a skinned mesh renderer.
class BlendShapeWeightProperty
{
public:
    using Value = float;

    // The shape index is fixed at 0 in both the read and the write, so the mesh needs at least one
    // blend shape, and its other shapes keep their weights.
    explicit BlendShapeWeightProperty(Ref<SkinnedMeshRenderer> renderer) : renderer_(std::move(renderer)) {}

    bool Exists() const { return renderer_.alive(); }
    float Read() const { return renderer_->GetBlendShapeWeight(0); }
    void Write(float weight) const { renderer_->SetBlendShapeWeight(0, weight); }

private:
    Ref<SkinnedMeshRenderer> renderer_;
};

// The width of a UI rectangle (its size beyond the anchor box); the height is left alone.
class RectWidthProperty
{
public:
    using Value = float;

    explicit RectWidthProperty(Ref<RectTransform> rect) : rect_(std::move(rect)) {}

    bool Exists() const { return rect_.alive(); }
    float Read() const { return rect_->size.x; }
    void Write(float width) const { rect_->size.x = width; }

private:
    Ref<RectTransform> rect_;
};

// The fades down to a lower alpha pass WhileAbove and the fades up pass WhileBelow;
// fromAlphaToAlpha, whose direction is up to the caller, uses neither.
constexpr auto kWhileAbove = AlphaTest::WhileAbove;
constexpr auto kWhileBelow = AlphaTest::WhileBelow;

// The rotations of the accuracy family also end once their progress reaches this limit,
// since a target outside [0, 360) is never reported back.
constexpr float kRotationProgressLimit = 0.999f;

constexpr float kHalfTurn = 180.0f;          // degrees, the whole of RotateAroundObject
constexpr float kFillTolerance = 0.001f;     // of a fill amount
constexpr float kVolumeTolerance = 0.01f;    // of a volume
constexpr float kCameraTolerance = 0.01f;    // degrees of field of view, or units of size
constexpr float kWholeNumbersUpTo = 1000.0f; // NumberToExponent adds no suffix up to here
constexpr int kDampingFrames = 100;
constexpr float kDamping = 0.95f; // of both velocities, per frame

// The two countdowns: write the remaining time, take the frame off, and end without a
// last text once nothing is left. A time that is not a finite number has nothing to count.
template <class Format>
Routine CountDown(Ref<Text> s, float time, Format format)
{
    // With 1.0 left and frames of 0.4 the texts show 1.0, 0.6 and 0.2; the rest is then -0.2 and
    // the loop ends with 0.2 still on the label. NaN fails the first test and infinity the second,
    // which would otherwise count for ever. The label is not tested, so the caller must keep it
    // alive. The parameters are taken by value because the coroutine uses them after its first
    // wait, when the caller's own may be gone.
    while (time > 0.0f && std::isfinite(time))
    {
        s->SetText(format(time));
        time -= Time::DeltaTime();
        co_await NextFrame{};
    }
}
} // namespace

// Eased tweens.

Routine LerpFunctions::SmoothMovement(Ref<Transform> transform, glm::vec3 to, float time)
{
    // Like the other members that only return a TweenRoutine call, this is an ordinary function
    // and not a coroutine: the property is built at the call and handed on by value, so no
    // reference to a parameter outlives it.
    return TweenRoutine::Eased<kSmooth>(PositionProperty(transform), to, time);
}

Routine LerpFunctions::SmoothMovementUpdated(Ref<Transform> transform, Ref<Transform> to, float time)
{
    // The target goes in as a property and not as a position read here, so the destination is not
    // fixed at the moment of the call.
    return TweenRoutine::Eased<kSmooth>(PositionProperty(transform), PositionProperty(to), time);
}

Routine LerpFunctions::LocalSmoothMovement(Ref<Transform> transform, glm::vec3 to, float time)
{
    return TweenRoutine::Eased<kSmooth>(LocalPositionProperty(transform), to, time);
}

Routine LerpFunctions::LocalSmoothMovementWithDelay(float delayTime, Ref<Transform> transform, glm::vec3 to, float time)
{
    return TweenRoutine::Eased<kSmooth>(LocalPositionProperty(transform), to, time, {.delay = delayTime});
}

Routine LerpFunctions::LocalLinearMovement(Ref<Transform> transform, glm::vec3 to, float time)
{
    return TweenRoutine::Eased<kLinear>(LocalPositionProperty(transform), to, time);
}

Routine LerpFunctions::LocalLinearMovementWithDelay(Ref<Transform> transform, glm::vec3 to, float time, float delayTime)
{
    // Here time comes before the delay, while LocalSmoothMovementWithDelay takes the delay first.
    // Both are floats, so swapping them in this call would compile without complaint.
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
    // The start is supplied and not read from the object: a scale already part of the way there
    // would otherwise be taken for the beginning of the motion.
    return TweenRoutine::Eased<kLinear>(LocalScaleProperty(transform), to, time, {.from = from, .done = done});
}

Routine LerpFunctions::Throw(Ref<Transform> objectToMove, glm::vec3 targetPos, float time)
{
    // The object goes to the target with the linear curve in world space; no arc or height is
    // added here.
    return TweenRoutine::Eased<kLinear>(PositionProperty(objectToMove), targetPos, time);
}

// Placing tweens.

Routine LerpFunctions::LocalLinearMovement(Ref<Transform> objectToMove, glm::vec3 targetPos, float time,
                                           float /*accuracy*/)
{
    // The fourth argument only tells this overload from the eased one with the same name; its
    // value does not affect the motion.
    return TweenRoutine::Placing(LocalPositionProperty(objectToMove), targetPos, time);
}

Routine LerpFunctions::LinearMovementWithDelay(Ref<Transform> objectToMove, glm::vec3 targetPos, float time,
                                               float delayTime)
{
    return TweenRoutine::Placing(PositionProperty(objectToMove), targetPos, time, {.delay = delayTime});
}

Routine LerpFunctions::HideDetailWithDelay(Ref<GameObject> objectToMove, float deltaY, float time, float delayTime)
{
    // Everything below happens after the delay, so the object must still exist by then; it is used
    // without a test.
    co_await WaitSeconds{delayTime};
    // The collider is switched off and the body made kinematic before the first step, so that
    // contacts and gravity do not work against the positions written below. Neither is switched
    // back at the end.
    Required<Collider>(*objectToMove, "HideDetailWithDelay").SetEnabled(false);
    Required<Rigidbody>(*objectToMove, "HideDetailWithDelay").SetKinematic(true);
    const PositionProperty position(objectToMove->GetTransform());
    // The start is read after the delay, so deltaY counts from where the object is by then: a
    // detail that has sunk to y = 2 while waiting goes to y = 1 for a deltaY of -1.
    const glm::vec3 start = position.Read();
    // The same reading serves as the start and as the base of the target, so the distance covered
    // is exactly deltaY.
    PlacingTween<PositionProperty> motion(position, start + glm::vec3(0.0f, deltaY, 0.0f), time, {.from = start});
    while (motion.Step())
        co_await NextFrame{};
}

// Ratio tweens.

Routine LerpFunctions::RotateEuler(Ref<Transform> objectToRotate, glm::vec3 targetRotate, float time)
{
    // Euler angles wrap at 360, which is why the rotations do not use kLinear: from 350 to 10 a
    // plain blend would run 340 degrees backwards, where the short way is 20 degrees forwards.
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
    // The object and not the Animator is handed over, because its existence is what decides
    // whether the motion goes on.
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
    // The downward axis and the negative angle cancel out, so this is a positive turn about the up
    // axis. With time = 2 and frames of 0.5 each step turns 180 * 0.5 / 2 = 45 degrees, and four
    // steps make the half turn. The centre's position is read in each step, so a centre that moves
    // is taken into account. Neither transform is tested for existence.
    while (!ratio.Passed())
    {
        ratio.Advance();
        cameraTransform->RotateAround(centerTransform->Position(), {0.0f, -1.0f, 0.0f},
                                      -kHalfTurn * Time::DeltaTime() / time);
        co_await NextFrame{};
    }
}

Routine LerpFunctions::LookAtCamera(Ref<Transform> obj, Ref<Transform> target, float time)
{
    // The progress serves only as a clock. Nothing is blended: in each step the object faces the
    // target's current position outright, with the world's up axis as its up.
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
    // With an intensity of 2 and a time of 1 the gain goes from 0 to 2 in the first half second
    // and back to 0 in the second. Both starts are given and not read, so a gain the camera had
    // before is neither used nor restored.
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
    // The Ref is captured by value, so the action does not depend on the caller's variable. The
    // object itself is used untested when the delay is over and must still exist then.
    return TweenRoutine::AfterDelay(time, [g] { g->SetActive(true); });
}

Routine LerpFunctions::Deactivate(Ref<GameObject> g, float time)
{
    // Unlike Activate, this accepts an object destroyed during the delay, since there is then
    // nothing left to switch off.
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
    // The component is looked up when the delay is over and not at the call, so an Animator added
    // in the meantime is found, and a missing one is reported only then.
    return TweenRoutine::AfterDelay(time,
                                    [t, status] { Required<Animator>(*t, "WorkingAnimator").SetEnabled(status); });
}

Routine LerpFunctions::PlayParticleDelay(Ref<GameObject> g, float time)
{
    return TweenRoutine::AfterDelay(time, [g] { Required<ParticleSystem>(*g, "PlayParticleDelay").Play(); });
}

Routine LerpFunctions::PlayAnimatorWithDelay(Ref<Animator> g, float delay, std::string animationName)
{
    // The name is moved into the action, which owns it until it runs; the caller's text need not
    // last through the delay.
    return TweenRoutine::AfterDelay(delay, [g, name = std::move(animationName)] { g->Play(name); });
}

Routine LerpFunctions::ChangeRaycastImage(Ref<Image> i, bool status, float delay)
{
    return TweenRoutine::AfterDelay(delay, [i, status] { i->SetRaycastTarget(status); });
}

// Alpha fades.

Routine LerpFunctions::alphaToZero(Ref<Image> s, float time)
{
    // Image, RawImage and Text all fade through the one GraphicColorProperty, which works on their
    // common base Graphic. These UI fades rely on the caller to keep the object alive;
    // fromAlphaToAlpha is the exception.
    return TweenRoutine::Fade<kWhileAbove, kCallerKeepsAlive>(GraphicColorProperty(s), 0.0f, time);
}

Routine LerpFunctions::ImageAlphaToZero(Ref<Image> s, float time, float delay)
{
    return TweenRoutine::Fade<kWhileAbove, kCallerKeepsAlive>(GraphicColorProperty(s), 0.0f, time, {.delay = delay});
}

Routine LerpFunctions::alphaToOne(Ref<Image> s, float time)
{
    return TweenRoutine::Fade<kWhileBelow, kCallerKeepsAlive>(GraphicColorProperty(s), 1.0f, time);
}

Routine LerpFunctions::alphaToZeroRaw(Ref<RawImage> s, float time, float limit)
{
    // Despite the name the fade goes down to limit, which need not be 0.
    return TweenRoutine::Fade<kWhileAbove, kCallerKeepsAlive>(GraphicColorProperty(s), limit, time);
}

Routine LerpFunctions::alphaToOneRaw(Ref<RawImage> s, float time)
{
    return TweenRoutine::Fade<kWhileBelow, kCallerKeepsAlive>(GraphicColorProperty(s), 1.0f, time);
}

Routine LerpFunctions::alphaToZeroSprite(Ref<SpriteRenderer> s, float time)
{
    // The sprite fades end quietly when the renderer is gone, unlike most of the UI fades above,
    // so they suit objects that may be destroyed in mid-fade.
    return TweenRoutine::Fade<kWhileAbove, kEndsWhenGone>(SpriteColorProperty(s), 0.0f, time);
}

Routine LerpFunctions::alphaToOneSprite(Ref<SpriteRenderer> s, float time)
{
    return TweenRoutine::Fade<kWhileBelow, kEndsWhenGone>(SpriteColorProperty(s), 1.0f, time);
}

Routine LerpFunctions::alphaToFloatSprite(Ref<SpriteRenderer> s, float dest, float time)
{
    // This uses the same upward test as the fade to 1, so dest is meant to lie above the sprite's
    // current alpha.
    return TweenRoutine::Fade<kWhileBelow, kEndsWhenGone>(SpriteColorProperty(s), dest, time);
}

Routine LerpFunctions::alphaToZeroTextDelay(Ref<Text> s, float time, float delay)
{
    return TweenRoutine::Fade<kWhileAbove, kCallerKeepsAlive>(GraphicColorProperty(s), 0.0f, time, {.delay = delay});
}

Routine LerpFunctions::alphaToOneText(Ref<Text> s, float time)
{
    return TweenRoutine::Fade<kWhileBelow, kCallerKeepsAlive>(GraphicColorProperty(s), 1.0f, time);
}

Routine LerpFunctions::AlphaToZeroTextMesh(Ref<TextLabel> s, float time)
{
    return TweenRoutine::Fade<kWhileAbove, kCallerKeepsAlive>(TextLabelColorProperty(s), 0.0f, time);
}

Routine LerpFunctions::fromAlphaToAlpha(Ref<Image> s, float from, float to, float time, float delay)
{
    // The caller may fade either way, so a one-sided test would not do: the distance from the
    // target is tested instead. The start is given, so the image's current alpha is not what the
    // blend begins with.
    return TweenRoutine::Fade<AlphaTest::WhileFarFrom, kEndsWhenGone>(GraphicColorProperty(s), to, time,
                                                                      {.delay = delay, .from = from});
}

// Colour, material, sprite and shape members.

Routine LerpFunctions::ColorToColor(Ref<Image> s, glm::vec4 from, glm::vec4 to, float time, float delay)
{
    return TweenRoutine::Ratio<kLinear, kEndsWhenGone>(GraphicColorProperty(s), to, time,
                                                       {.delay = delay, .from = from});
}

Routine LerpFunctions::ChangeMaterialColor(Ref<GameObject> obj, glm::vec4 to, float time)
{
    // The template argument decides which renderer is looked up: an object with only a
    // MeshRenderer fails the assert here and belongs in ChangeMaterialMeshColor.
    return TweenRoutine::Ratio<kLinear, kCallerKeepsAlive>(
        MaterialColorProperty<SkinnedMeshRenderer>(obj, "ChangeMaterialColor"), to, time);
}

Routine LerpFunctions::ChangeMaterialMeshColor(Ref<GameObject> obj, glm::vec4 to, float time)
{
    return TweenRoutine::Ratio<kLinear, kCallerKeepsAlive>(
        MaterialColorProperty<MeshRenderer>(obj, "ChangeMaterialMeshColor"), to, time);
}

Routine LerpFunctions::ChangeBlendshape(Ref<SkinnedMeshRenderer> m, float from, float to, float time, float delay)
{
    // Besides supplying the start, writeFrom asks for it to be written as well, which ColorToColor
    // does not do.
    return TweenRoutine::Ratio<kLinear, kCallerKeepsAlive>(BlendShapeWeightProperty(m), to, time,
                                                           {.delay = delay, .from = from, .writeFrom = true});
}

Routine LerpFunctions::ChangeMaterialDelay(Ref<GameObject> g, std::shared_ptr<Material> newMat, float delay)
{
    // The action holds the shared pointer, so the material lives through the delay even if the
    // caller lets go of it. It is set as the shared material, so the renderer gets newMat itself
    // and not a copy.
    return TweenRoutine::AfterDelay(delay, [g, newMat = std::move(newMat)] {
        Required<MeshRenderer>(*g, "ChangeMaterialDelay").SetSharedMaterial(newMat);
    });
}

Routine LerpFunctions::ChangeSpriteDelay(Ref<GameObject> obj, std::shared_ptr<const Texture> s, float delayTime)
{
    return TweenRoutine::AfterDelay(
        delayTime, [obj, s = std::move(s)] { Required<SpriteRenderer>(*obj, "ChangeSpriteDelay").SetSprite(s); });
}

Routine LerpFunctions::ActivateBuildingButton(Ref<GameObject> go, float delay)
{
    // Enabling the pointer area makes the button respond; the image is then set to full fill and
    // to opaque white, since vec4(1.0f) sets alpha to 1 as well, replacing any partial fill, tint
    // or fade it had.
    return TweenRoutine::AfterDelay(delay, [go] {
        Required<PointerArea>(*go, "ActivateBuildingButton").SetEnabled(true);
        Image& image = Required<Image>(*go, "ActivateBuildingButton");
        image.SetFillAmount(1.0f);
        image.SetColor(glm::vec4(1.0f));
    });
}

// Fill and volume members.

Routine LerpFunctions::SmoothFillAmount(Ref<Image> img, float am, float time)
{
    return TweenRoutine::Tolerance<kCallerKeepsAlive>(FillAmountProperty(img), am, time, kFillTolerance);
}

Routine LerpFunctions::SmoothFillerAmount(Ref<Image> img, float from, float to, float time)
{
    // Existence is tested only as the motion begins; the steps rely on the caller.
    using Motion = EasedTween<kLinear, FillAmountProperty, float, kCallerKeepsAlive>;
    // The existence test appears twice with different values: the one in Motion governs the steps,
    // the one given to Run governs the beginning. The nullopt stands for no delay at all.
    return TweenRoutine::Run<Motion, kEndsWhenGone>(std::nullopt, FillAmountProperty(img), to, time,
                                                    TweenStart<float>{.from = from, .writeFrom = true});
}

Routine LerpFunctions::SmoothFillerAmountWithDelay(Ref<Image> img, float from, float to, float time, float delayTime)
{
    using Motion = EasedTween<kLinear, FillAmountProperty, float, kCallerKeepsAlive>;
    // Here neither place tests existence, so the image must outlive the delay as well as the
    // motion. Unlike SmoothFillerAmount, this does not ask for the start value to be written.
    return TweenRoutine::Run<Motion, kCallerKeepsAlive>(delayTime, FillAmountProperty(img), to, time,
                                                        TweenStart<float>{.from = from});
}

Routine LerpFunctions::smoothAudioFloat(Ref<AudioSource> start, float end, float time)
{
    // The parameter start is the audio source itself, not a volume; end is the volume to reach.
    return TweenRoutine::Tolerance<kCallerKeepsAlive>(VolumeProperty(start), end, time, kVolumeTolerance);
}

// Number and text members.

Routine LerpFunctions::ChangeNumberSmooth(Ref<GameObject> t, float from, float to, int del)
{
    // From 0 to 10 with del = 2 the first step adds 10 / 2 + 1 and shows 6; the next adds 4 / 2 +
    // 1 and reaches 9, which is within 2 of the target and so becomes 10. The step counts frames
    // and not time, so the pace follows the frame rate. If from already equals to, no text is
    // written.
    ZR_ASSERT(del >= 1, "ChangeNumberSmooth counts a del-th of the rest per frame: del must be at least 1");
    for (;;)
    {
        const float d = to - from;
        // Written as two negated comparisons, the test also ends the count when the difference is
        // NaN; a test for zero would let that run for ever.
        if (!(d < 0.0f) && !(d > 0.0f))
            co_return;
        // The extra 1 in the next line keeps the number moving when the share of the rest gets
        // small. With del = 1 it passes the target by about 1, which the snap below 2 puts right.
        const float step = std::abs(d) / float(del);
        from = from > to ? from - step - 1.0f : from + step + 1.0f;
        if (std::abs(to - from) < 2.0f)
            from = to;
        Required<Text>(*t, "ChangeNumberSmooth").SetText(TweenText::WholeNumber(from));
        co_await NextFrame{};
    }
}

Routine LerpFunctions::TimeToText(Ref<Text> s, float time) { return CountDown(s, time, &TweenText::MinutesSeconds); }

Routine LerpFunctions::ReloadingTimer(Ref<Text> s, float time)
{
    return CountDown(s, time, [](float remaining) { return TweenText::Fixed(remaining, 1); });
}

std::string LerpFunctions::NumberToExponent(float i)
{
    // Not above kWholeNumbersUpTo (negative and undefined numbers included): the whole
    // number. Infinity has no exponent either.
    if (!(i > kWholeNumbersUpTo) || std::isinf(i))
        return TweenText::Fixed(i, 0);
    // Computed in float, as the number is: 1e15f, just below 10^15, still reads as 15.
    const int a = int(std::floor(std::log10(std::abs(i))));
    // Taking a % 3 off the exponent leaves a multiple of 3, so m has one to three digits before
    // the point. For 25000, a is 4, the divisor is 10^3 and m is 25, giving "25.0K"; for 1234567,
    // a is 6, the divisor is 10^6 and the text is "1.2M".
    const float m = i / std::pow(10.0f, float(a - a % 3));
    const char* const suffixes[] = {"K", "M", "B", "T", "Q"};
    // Exponents 3 to 5 give 0, 6 to 8 give 1, and so on up to 15 to 17 for the last suffix. From
    // 10^18 on k lies outside the table, and the range test leaves the text without a suffix.
    const int k = (a - 3) / 3;
    std::string text = TweenText::Fixed(m, 1);
    if (k >= 0 && k < int(std::size(suffixes)))
        text += suffixes[k];
    return text;
}

// Accuracy tweens.

Routine LerpFunctions::lerpByTimeNotLocal(Ref<Transform> objectToMove, glm::vec3 targetPos, float time, float accuracy)
{
    // The caller chooses the tolerance here, where the fill, volume and camera members use the
    // constants above.
    return TweenRoutine::Tolerance<kCallerKeepsAlive>(PositionProperty(objectToMove), targetPos, time, accuracy);
}

Routine LerpFunctions::scaleByTime(Ref<Transform> objectToScale, glm::vec3 targetScale, float time, float accuracy)
{
    return TweenRoutine::Tolerance<kEndsWhenGone>(LocalScaleProperty(objectToScale), targetScale, time, accuracy);
}

Routine LerpFunctions::rotateByTime(Ref<Transform> objectToRotate, glm::vec3 targetRotate, float time, float accuracy)
{
    // A target of -90 is read back as 270, a full turn away, so no accuracy would ever be met; the
    // progress limit ends the motion instead. The empty braces leave the delay and the start at
    // their defaults.
    return TweenRoutine::Tolerance<kEndsWhenGone>(EulerAnglesProperty(objectToRotate), targetRotate, time, accuracy, {},
                                                  kRotationProgressLimit);
}

Routine LerpFunctions::rotateLocalEulerByTime(Ref<Transform> objectToRotate, glm::vec3 targetRotate, float time,
                                              float accuracy)
{
    return TweenRoutine::Tolerance<kEndsWhenGone>(LocalEulerAnglesProperty(objectToRotate), targetRotate, time,
                                                  accuracy, {}, kRotationProgressLimit);
}

Routine LerpFunctions::RotateLocalEulerWithDelay(Ref<Transform> objectToRotate, glm::vec3 targetRotate, float time,
                                                 float delayTime, float accuracy)
{
    return TweenRoutine::Tolerance<kEndsWhenGone>(LocalEulerAnglesProperty(objectToRotate), targetRotate, time,
                                                  accuracy, {.delay = delayTime}, kRotationProgressLimit);
}

Routine LerpFunctions::smoothMove(Ref<Transform> objectToMove, glm::vec3 targetPos, float speed, float accuracy)
{
    // This takes a speed and no duration, so how long it runs is not set by the caller directly.
    return TweenRoutine::Approach(LocalPositionProperty(objectToMove), targetPos, speed, accuracy);
}

Routine LerpFunctions::smoothChangeSizeDelta(Ref<RectTransform> obj, float to, float speed, float accuracy)
{
    return TweenRoutine::Approach(RectWidthProperty(obj), to, speed, accuracy);
}

// Settling tweens.

Routine LerpFunctions::SmoothCameraFOWDelay(Ref<Camera> camera, float targetFow, float time, float delayTime)
{
    return TweenRoutine::Tolerance<kCallerKeepsAlive>(FieldOfViewProperty(camera), targetFow, time, kCameraTolerance,
                                                      {.delay = delayTime});
}

Routine LerpFunctions::SmoothCameraOrthoSize(Ref<Camera> camera, float to, float time)
{
    return TweenRoutine::Tolerance<kCallerKeepsAlive>(OrthographicSizeProperty(camera), to, time, kCameraTolerance);
}

// Special motions.

Routine LerpFunctions::Rotate(Ref<Transform> obj, float duration)
{
    // With start = 30 and duration = 2, x is 210 after one second. The clamp makes the last step
    // exactly one turn, 390, which fmod brings back to 30, however far the last frame overran. A
    // duration of 0 or less skips the loop, so nothing is divided by it and the object stays as it
    // is.
    const float start = obj->EulerAngles().x;
    float elapsed = 0.0f;
    // The y and z beside the turning x are the current ones, except while the orientation
    // is still the one this routine wrote: then its own are reused. Read back past 90
    // degrees they come in the other Euler branch (180 - x, y + 180, z + 180), and writing
    // them with the next x would swing the object back instead of turning it over.
    glm::vec3 written = obj->EulerAngles();
    glm::quat writtenRotation = obj->Rotation();
    while (elapsed < duration)
    {
        elapsed += Time::DeltaTime();
        // fmod keeps the dividend's sign, as the turn's remainder should.
        const float x = std::fmod(start + 360.0f * TweenCurve::Clamp01(elapsed / duration), 360.0f);
        // An exact comparison is enough because writtenRotation was itself read back from the
        // object. If something else has turned the object since, the two differ and its new y and
        // z are taken over.
        const glm::vec3 others = obj->Rotation() == writtenRotation ? written : obj->EulerAngles();
        written = {x, others.y, others.z};
        obj->SetEulerAngles(written);
        // The rotation is read back after the write and not computed from the angles, since the
        // comparison in the next step needs the value exactly as the object reports it.
        writtenRotation = obj->Rotation();
        co_await NextFrame{};
    }
}

Routine LerpFunctions::smoothMoveByTime(Ref<Transform> objectToMove, glm::vec3 end_pos, float time)
{
    // Timed by the game clock, not by frame times: the first step (at 0) writes the start.
    const float startTime = Time::GameTime();
    // With time = 2 the speed is 0.5, so after one second f is 0.5 and the object is halfway.
    const float speed = 1.0f / time;
    const glm::vec3 start = objectToMove->LocalPosition();
    const glm::vec3 direction = end_pos - start;
    for (;;)
    {
        // The limit applies to the squared distance, so the motion ends within 0.00001 units of
        // the target. An object already there is not moved at all. The current position serves
        // only this test: each step is computed from the fixed start, so any other movement of the
        // object is overwritten.
        const glm::vec3 rest = end_pos - objectToMove->LocalPosition();
        if (glm::dot(rest, rest) < 1e-10f)
            co_return;
        // Once f reaches 1 the routine ends before writing, so the last position written is that
        // of the step before.
        const float f = (Time::GameTime() - startTime) * speed;
        if (f >= 1.0f)
            co_return;
        objectToMove->SetLocalPosition(start + direction * TweenCurve::Clamp01(f));
        co_await NextFrame{};
    }
}

Routine LerpFunctions::SmoothDisableRigidbody(Ref<Rigidbody> t)
{
    // After 100 frames 0.95^100, about 0.6 percent, of each velocity is left: 10 units per second
    // become about 0.06, if nothing else acts on the body. The count is in frames, so at 60 per
    // second it lasts about 1.7 seconds, and longer at a lower rate. The body is not tested and
    // must exist throughout.
    for (int counter = 0; counter < kDampingFrames; ++counter)
    {
        t->SetVelocity(t->Velocity() * kDamping);
        t->SetAngularVelocity(t->AngularVelocity() * kDamping);
        co_await NextFrame{};
    }
}
} // namespace game
