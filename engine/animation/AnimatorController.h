// AnimatorController: an animation controller asset after loading. Named states, each a
// clip; integer and boolean parameters; transitions that move the animator from one state
// (or from any state) to another when all their conditions hold.
// Guarantees (established by AnimatorControllerLoader, asserted here): at least one
// state; the entry state, every transition's states and every condition's parameter
// exist; conditions compare a parameter of the matching type. Immutable once built, so
// one controller is shared by every animator that names it.
#pragma once

#include "engine/animation/AnimationClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zr
{
enum class ParameterType
{
    Int,
    Bool
};

struct AnimatorParameter
{
    std::string name;
    ParameterType type = ParameterType::Int;
    int32_t defaultValue = 0; // bools as 0 / 1
};

struct AnimatorState
{
    std::string name;
    AnimationClip clip;
};

enum class ConditionOp
{
    Equals,
    Greater,
    Less,
    True,
    False
};

struct AnimatorCondition
{
    int parameter = 0; // index into Parameters()
    ConditionOp op = ConditionOp::True;
    int32_t value = 0;

    bool Holds(int32_t parameterValue) const;
};

struct AnimatorTransition
{
    static constexpr int kAnyState = -1;

    int from = kAnyState; // state index, or kAnyState
    int to = 0;
    bool atEnd = false; // fires only once the from-state's clip has played to its end
    std::vector<AnimatorCondition> conditions;
};

class AnimatorController
{
public:
    AnimatorController(std::string source, std::vector<AnimatorParameter> parameters, std::vector<AnimatorState> states,
                       std::vector<AnimatorTransition> transitions, int entry);

    // The file it was loaded from (or the name given to an in-memory controller).
    const std::string& Source() const { return source_; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorState>& States() const { return states_; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
    int Entry() const { return entry_; }

    // Index, or -1 when there is none of that name.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

private:
    std::string source_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    int entry_ = 0;
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;
} // namespace zr
