// ExistenceTest: whether a timed routine ends quietly when its target is destroyed, or
// relies on the caller to keep the target alive (a destroyed target then fails loudly,
// with RefError, the moment the routine touches it).
#pragma once

namespace game
{
enum class ExistenceTest
{
    EndsWhenGone,
    CallerKeepsAlive
};
} // namespace game
