// Parabola3D: one arc in space from `A` to `C`, guided by `B`. A point runs uniformly
// along the chord A-C and is lifted off it, in the direction `h`, by the profile
// `parabola2D` (0 at both ends, in the plane of A, B and C). `Length` is the sum of the
// two chords A-B and B-C, the measure the chain is timed by.
//
// When the three markers stand almost above one another (`tooClose`) the arc is vertical:
// x and z stay those of A, and y = A.y + (C.y - A.y) u + f(r u) with r = `kVerticalChord`
// and the profile f through (0, 0), (r / 2, s |M - B|) and (r, 0) (M the midpoint of A
// and C, s = -1 when A is higher than B, else +1). So it ends exactly on C, whatever the
// heights, and when B is above M its top, halfway, is B.
#pragma once

#include "game/tween/ParabolaController.h"
#include "game/tween/detail/Parabola2D.h"

namespace game
{
class ParabolaController::Parabola3D
{
public:
    float Length = 0.0f;
    glm::vec3 A{0.0f};
    glm::vec3 B{0.0f};
    glm::vec3 C{0.0f};
    Parabola2D parabola2D;
    glm::vec3 h{0.0f};
    bool tooClose = false;

    Parabola3D() = default;
    Parabola3D(glm::vec3 A, glm::vec3 B, glm::vec3 C);

    void Set(glm::vec3 A, glm::vec3 B, glm::vec3 C);
    // At the fraction length / Length of the chord, not clamped: beyond the ends the
    // profile is extrapolated. A zero-length arc is the single point A.
    glm::vec3 GetPositionAtLength(float length) const;
    // The point of greatest world y between A and C (ends included).
    glm::vec3 getHighestPoint() const;

private:
    glm::vec3 PositionAt(float u) const;
};
} // namespace game
