/*
 * Turns an animator controller into writes on transforms, one pose per Advance. Awake hands the
 * animator to AnimatorSystem; each Advance then follows transitions, moves the clip time and
 * applies the pose. Play, the setters and Advance go through Bind first, which notices a changed
 * controller and rebuilds the values, targets and state that the other methods index without
 * further checks. The getters are const and cannot bind, so they compare the bound controller with
 * the set one instead.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/detail/AnimatorSystem.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>

namespace zr
{
namespace
{
// Writes one track's sample to its target, and only when it differs from what the target holds. An
// active track samples a flag and not a vector, so it is finished before the vector path.
void WriteTrack(Transform& target, const AnimationTrack& track, float clipTime)
{
    if (track.property == AnimatedProperty::Active)
    {
        bool active = AnimationClip::SampleActive(track, clipTime);
        if (target.GetGameObject().ActiveSelf() != active)
            target.GetGameObject().SetActive(active);
        return;
    }
    glm::vec3 value = AnimationClip::SampleVector(track, clipTime);
    if (track.property == AnimatedProperty::Position && target.LocalPosition() != value)
        target.SetLocalPosition(value);
    else if (track.property == AnimatedProperty::Scale && target.LocalScale() != value)
        target.SetLocalScale(value);
    else if (track.property == AnimatedProperty::Rotation)
    {
        // Keys hold Euler degrees while the transform holds a quaternion, so the key is converted
        // before the two can be compared.
        glm::quat rotation = QuatFromEuler(value);
        if (target.LocalRotation() != rotation)
            target.SetLocalRotation(rotation);
    }
}

const char* TypeText(ParameterType type) { return type == ParameterType::Int ? "int" : "bool"; }
} // namespace

// The lists Bind fills, made for the controller set in the scene, and the system's room.
void Animator::Prepare()
{
    // Comes before the null check, so an animator whose controller is set later is still counted.
    GetWorld().GetSystem<AnimatorSystem>().Expect();
    if (controller_ == nullptr)
        return;
    values_.reserve(controller_->Parameters().size());
    // Only room is made here: values_ stays empty and no target is looked up until Bind.
    targets_.resize(controller_->States().size());
    for (size_t i = 0; i < targets_.size(); ++i)
        targets_[i].reserve(controller_->States()[i].clip.Tracks().size());
}

void Animator::Awake() { GetWorld().GetSystem<AnimatorSystem>().Add(*this); }

void Animator::Play(std::string_view state)
{
    // Binding first matters: a bind left for Advance would enter the entry state and undo this
    // Play.
    if (!Bind())
    {
        WarnOnce("", "Animator " + Path() + " has no controller; Play(\"" + std::string(state) + "\") ignored");
        return;
    }
    int index = bound_->FindState(state);
    if (index < 0)
    {
        WarnOnce("state:" + std::string(state), "Animator " + Path() + ": controller " + bound_->Source() +
                                                    " has no state \"" + std::string(state) + "\"");
        return;
    }
    Enter(index);
}

void Animator::SetInteger(std::string_view name, int32_t value)
{
    if (int index = ParameterIndex(name, ParameterType::Int); index >= 0)
        values_[size_t(index)] = value;
}

void Animator::SetBool(std::string_view name, bool value)
{
    if (int index = ParameterIndex(name, ParameterType::Bool); index >= 0)
        values_[size_t(index)] = value ? 1 : 0;
}

int32_t Animator::GetInteger(std::string_view name) const { return Value(name, ParameterType::Int); }

bool Animator::GetBool(std::string_view name) const { return Value(name, ParameterType::Bool) != 0; }

std::string_view Animator::CurrentState() const
{
    // After SetController and before the next bind, state_ still indexes the old controller's
    // states, so no name is given.
    if (bound_ == nullptr || bound_ != controller_ || state_ < 0)
        return {};
    return bound_->States()[size_t(state_)].name;
}

void Animator::Advance(float deltaTime)
{
    if (!Bind())
    {
        WarnOnce("", "Animator " + Path() + " has no controller");
        return;
    }
    // Transitions come before time, so a clip that reaches its end this frame shows that last pose
    // before an atEnd transition leaves it on the next.
    FollowTransitions();
    if (!entered_)
        AdvanceTime(deltaTime * speed_);
    // Cleared only after the transitions have run, since NextState reads it to hold back atEnd
    // transitions in the frame of entry.
    entered_ = false;
    ApplyPose();
}

// Returns whether a controller is bound, and does the setup only when the pointer changed.
// Clearing the controller and binding, then setting the same one again, therefore starts over at
// the entry state.
bool Animator::Bind()
{
    if (controller_ == bound_)
        return bound_ != nullptr;
    // Set before the calls below, which read the states through bound_.
    bound_ = controller_;
    if (bound_ == nullptr)
        return false;
    values_.clear();
    for (const AnimatorParameter& parameter : bound_->Parameters())
        values_.push_back(parameter.defaultValue);
    ResolveTargets();
    Enter(bound_->Entry());
    return true;
}

void Animator::ResolveTargets()
{
    targets_.resize(bound_->States().size()); // each state's list keeps its storage
    for (size_t i = 0; i < targets_.size(); ++i)
    {
        const AnimatorState& state = bound_->States()[i];
        auto& targets = targets_[i];
        targets.clear();
        for (const AnimationTrack& track : state.clip.Tracks())
        {
            Transform* target = track.path.empty() ? &GetTransform() : GetTransform().Find(track.path);
            // A target that was not found still takes its slot, because ApplyPose pairs targets
            // and tracks by index.
            targets.emplace_back(target);
            if (target == nullptr)
                WarnOnce("path:" + track.path, "Animator " + Path() + ": controller " + bound_->Source() +
                                                   " animates \"" + track.path +
                                                   "\", which is not below this object; that track is skipped");
        }
    }
}

void Animator::Enter(int state)
{
    ZR_ASSERT(state >= 0 && state < int(bound_->States().size()), "entering a state of the controller");
    state_ = state;
    time_ = 0.0f;
    entered_ = true;
    // A clip of zero length is over on entry, so its atEnd transition can fire in the next frame.
    finished_ = bound_->States()[size_t(state)].clip.Length() <= 0.0f;
}

void Animator::FollowTransitions()
{
    // Chained transitions settle within one frame; the bound keeps a cycle finite.
    for (size_t hop = 0; hop < bound_->States().size(); ++hop)
    {
        // Hops leave parameters as they are, so a state passed through in a chain is never shown.
        // With 3 states at most 3 hops are made per frame.
        int next = NextState();
        if (next < 0)
            return;
        Enter(next);
    }
}

// The first transition in list order that qualifies wins; -1 means stay.
int Animator::NextState() const
{
    for (const AnimatorTransition& t : bound_->Transitions())
    {
        // Skipping transitions into the current state keeps an any-state transition whose
        // conditions still hold from restarting it every frame.
        if ((t.from != AnimatorTransition::kAnyState && t.from != state_) || t.to == state_)
            continue;
        if (t.atEnd && (!finished_ || entered_))
            continue;
        // An empty condition list holds, so a transition with only atEnd set fires as soon as the
        // clip is over.
        bool holds = std::all_of(t.conditions.begin(), t.conditions.end(),
                                 [&](const AnimatorCondition& c) { return c.Holds(values_[size_t(c.parameter)]); });
        if (holds)
            return t.to;
    }
    return -1;
}

void Animator::AdvanceTime(float delta)
{
    const AnimationClip& clip = bound_->States()[size_t(state_)].clip;
    time_ += delta;
    // Tested before wrapping: in a looping clip of length 1, 0.95 + 0.1 gives 1.05, which counts
    // as finished and then wraps to about 0.05. The flag stays set on later loops until a state is
    // entered.
    if (time_ >= clip.Length())
        finished_ = true;
    time_ = clip.ClipTime(time_);
}

void Animator::ApplyPose()
{
    const auto& tracks = bound_->States()[size_t(state_)].clip.Tracks();
    const auto& targets = targets_[size_t(state_)];
    for (size_t i = 0; i < tracks.size(); ++i)
        if (Transform* target = targets[i].get())
            WriteTrack(*target, tracks[i], time_);
}

int Animator::ParameterIndex(std::string_view name, ParameterType type)
{
    // Binds before the caller writes, as a later bind would reset the new value to its default.
    if (!Bind())
    {
        WarnOnce("", "Animator " + Path() + " has no controller; parameter \"" + std::string(name) + "\" ignored");
        return -1;
    }
    int index = bound_->FindParameter(name);
    if (index >= 0 && bound_->Parameters()[size_t(index)].type == type)
        return index;
    std::string problem = index < 0 ? " has no parameter \"" + std::string(name) + "\""
                                    : "'s parameter \"" + std::string(name) + "\" is not " + TypeText(type);
    WarnOnce("parameter:" + std::string(name), "Animator " + Path() + ": controller " + bound_->Source() + problem);
    return -1;
}

int32_t Animator::Value(std::string_view name, ParameterType type) const
{
    const AnimatorController* controller = controller_.get();
    int index = controller != nullptr ? controller->FindParameter(name) : -1;
    if (index < 0 || controller->Parameters()[size_t(index)].type != type)
        return 0;
    // Until the set controller is bound, values_ belongs to the previous one, so the default that
    // Bind would load is returned.
    return controller == bound_.get() ? values_[size_t(index)] : controller->Parameters()[size_t(index)].defaultValue;
}

// The key prefixes keep a state and a parameter of the same name apart, while the empty key is
// shared by every report of a missing controller. Keys outlive a controller change.
void Animator::WarnOnce(const std::string& key, const std::string& text)
{
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end())
        return;
    warned_.push_back(key);
    Log::Warning(text);
}
} // namespace zr
