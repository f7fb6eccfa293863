// Animator: plays an animation controller on its object and the objects below it.
// Once per frame, in the late step (after Update, delayed calls and routines), the
// animator follows the transitions whose conditions hold, advances the state's time by
// frame time x speed and writes the clip's pose. So a Play, SetInteger or SetBool made
// anywhere earlier in a frame shows in that same frame's pose.
// Guarantees:
// - A state that is entered (by Play, a transition or as the entry state) shows its
//   first pose in the frame it is entered; its time runs from the next frame on.
// - A disabled animator (or one on an inactive object) writes nothing and its time
//   stands still; enabled again, it goes on from where it stopped.
// - Only properties whose value changed are written, so a held pose does not keep
//   touching transforms (physics reads writes as moves).
// - Unknown state or parameter names are reported once per animator and name, and
//   change nothing.
#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorControllerField.h"
#include "engine/core/ComponentRegistry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zr
{
class Animator final : public Component
{
    ZR_COMPONENT(Animator)
public:
    static void Describe(ComponentType<Animator>& type)
    {
        type.Field("controller", &Animator::controller_).Required();
        type.Field("speed", &Animator::speed_);
    }

    // Enters the named state from its start, also when it is already playing.
    void Play(std::string_view state);
    void SetInteger(std::string_view name, int32_t value);
    void SetBool(std::string_view name, bool value);
    int32_t GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    const AnimatorControllerRef& Controller() const { return controller_; }
    // A different controller starts over in its entry state, parameters at their defaults.
    void SetController(AnimatorControllerRef controller) { controller_ = std::move(controller); }

    // The state playing ("" before the first frame or without a controller).
    std::string_view CurrentState() const;
    // Seconds into the current state's clip (wrapped for a loop, held at the end).
    float StateTime() const { return time_; }

    void Prepare() override;
    void Awake() override;
    // The late step of AnimatorSystem.
    void Advance(float deltaTime);

private:
    bool Bind();
    void ResolveTargets();
    void Enter(int state);
    void FollowTransitions();
    int NextState() const;
    void AdvanceTime(float delta);
    void ApplyPose();
    int ParameterIndex(std::string_view name, ParameterType type);
    int32_t Value(std::string_view name, ParameterType type) const;
    void WarnOnce(const std::string& key, const std::string& text);

    AnimatorControllerRef controller_;
    float speed_ = 1.0f;

    AnimatorControllerRef bound_; // the controller the state below belongs to; held, so never a stale address
    std::vector<int32_t> values_; // per parameter; bools as 0 / 1
    std::vector<std::vector<Ref<Transform>>> targets_; // [state][track]; empty when not found
    int state_ = -1;
    float time_ = 0.0f;
    bool entered_ = false;  // entered since the last advance: time starts next frame
    bool finished_ = false; // the clip reached its end since it was entered
    std::vector<std::string> warned_;
};
} // namespace zr
