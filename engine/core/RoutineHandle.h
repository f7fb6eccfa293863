// RoutineHandle: names one started routine so its owner can stop it. A handle of a
// finished or stopped routine stays valid to pass and does nothing.
#pragma once

#include <cstdint>

namespace zr
{
struct RoutineHandle
{
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;

    bool IsSet() const { return slot != UINT32_MAX; }
    bool operator==(const RoutineHandle&) const = default;
};
} // namespace zr
