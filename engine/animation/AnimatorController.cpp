/*
 * Evaluates one condition against a parameter's current value, takes over a controller's lists,
 * and finds states and parameters by name. Transitions and conditions refer to their targets by
 * position, so the order of the state and parameter vectors is part of the data. The constructor
 * checks those positions once, when the lists are in place.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/core/Assert.h"

namespace zr
{
bool AnimatorCondition::Holds(int32_t parameterValue) const
{
    switch (op)
    {
    case ConditionOp::Equals: return parameterValue == value;
    case ConditionOp::Greater: return parameterValue > value;
    case ConditionOp::Less: return parameterValue < value;
    case ConditionOp::True: return parameterValue != 0;
    case ConditionOp::False: return parameterValue == 0;
    }
    // Reached only if op holds a value outside the enumerators; such a condition does not hold.
    return false;
}

AnimatorController::AnimatorController(std::string source, std::vector<AnimatorParameter> parameters,
                                       std::vector<AnimatorState> states, std::vector<AnimatorTransition> transitions,
                                       int entry)
    : source_(std::move(source)), parameters_(std::move(parameters)), states_(std::move(states)),
      transitions_(std::move(transitions)), entry_(entry)
{
    // The checks read the members, since the constructor's arguments have been moved from by now.
    const int stateCount = int(states_.size());
    ZR_ASSERT(stateCount > 0, "a controller has at least one state");
    ZR_ASSERT(entry_ >= 0 && entry_ < stateCount, "the entry state exists");
    for (const AnimatorTransition& t : transitions_)
    {
        ZR_ASSERT(t.to >= 0 && t.to < stateCount, "a transition's target state exists");
        ZR_ASSERT(t.from == AnimatorTransition::kAnyState || (t.from >= 0 && t.from < stateCount),
                  "a transition's source state exists");
        for (const AnimatorCondition& c : t.conditions)
            ZR_ASSERT(c.parameter >= 0 && c.parameter < int(parameters_.size()), "a condition's parameter exists");
    }
}

// Exact, case-sensitive match; if names repeated, the lowest index would win.
int AnimatorController::FindState(std::string_view name) const
{
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name)
            return int(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const
{
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name)
            return int(i);
    return -1;
}
} // namespace zr
