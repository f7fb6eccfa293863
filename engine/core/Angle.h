// Angle: turns between angles in degrees the shorter way round, the one rule for everything
// that turns toward a heading (the rig, the enemies, the rotation routines). The turn from
// one angle to another lies in (-180, 180]: exactly opposite turns the positive way, so the
// same two angles always give the same turn, whatever multiples of 360 they carry.
#pragma once

namespace zr
{
class Angle
{
public:
    // The signed turn from `from` to `to` the short way round, in (-180, 180] degrees.
    static float ShortestTurn(float from, float to);
    // `from` turned toward `to` by `share` (clamped to [0, 1]) of the shortest turn.
    static float TurnedToward(float from, float to, float share);
};
} // namespace zr
