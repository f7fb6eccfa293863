// Parabola3D: setting an arc fits its profile once; positions are then a chord point plus
// the profile's value along normalise(h). Normalising a zero or undefined vector gives
// the zero vector, so three markers on one line make a straight move.
#include "game/tween/detail/Parabola3D.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace game
{
namespace
{
constexpr float kTooClose = 0.1f;      // horizontal distance of markers "above one another"
constexpr float kVerticalChord = 2.0f; // the vertical profile runs over x in [0, 2]

float HorizontalDistance(glm::vec3 p, glm::vec3 q) { return glm::length(glm::vec2(p.x - q.x, p.z - q.z)); }
} // namespace

ParabolaController::Parabola3D::Parabola3D(glm::vec3 A, glm::vec3 B, glm::vec3 C) { Set(A, B, C); }

void ParabolaController::Parabola3D::Set(glm::vec3 a, glm::vec3 b, glm::vec3 c)
{
    A = a;
    B = b;
    C = c;
    tooClose = HorizontalDistance(A, B) < kTooClose && HorizontalDistance(B, C) < kTooClose;
    Length = glm::distance(A, B) + glm::distance(B, C);
    if (!tooClose)
    {
        const glm::vec3 Bp = ClosestPointInLine(Ray(A, C - A), B);
        parabola2D =
            Parabola2D({0.0f, 0.0f}, {glm::distance(A, Bp), glm::distance(B, Bp)}, {glm::distance(A, C), 0.0f});
        h = (B - Bp) / glm::distance(B, Bp) * parabola2D.E.y;
        return;
    }
    const glm::vec3 M = (A + C) * 0.5f;
    const float s = A.y > B.y ? -1.0f : 1.0f;
    parabola2D = Parabola2D({0.0f, 0.0f}, {0.5f * kVerticalChord, s * glm::distance(M, B)}, {kVerticalChord, 0.0f});
    h = {0.0f, 1.0f, 0.0f};
}

glm::vec3 ParabolaController::Parabola3D::GetPositionAtLength(float length) const
{
    // A zero Length means A, B and C coincide: the arc is that one point.
    return PositionAt(Length > 0.0f ? length / Length : 0.0f);
}

glm::vec3 ParabolaController::Parabola3D::PositionAt(float u) const
{
    const float r = tooClose ? kVerticalChord : glm::distance(C, A);
    const float v = parabola2D.f(u * r);
    glm::vec3 position = A + (C - A) * u + UnitOrZero(h) * v;
    if (tooClose)
    {
        position.x = A.x;
        position.z = A.z;
    }
    return position;
}

glm::vec3 ParabolaController::Parabola3D::getHighestPoint() const
{
    // World y along the arc is a quadratic in u: y(u) = A.y + dy u + n (a r^2 u^2 + b r u + c).
    const float r = tooClose ? kVerticalChord : glm::distance(C, A);
    const float n = UnitOrZero(h).y;
    const float square = n * parabola2D.a * r * r;
    const float linear = (C.y - A.y) + n * parabola2D.b * r;
    glm::vec3 highest = PositionAt(0.0f);
    for (float u : {1.0f, square < 0.0f ? -linear / (2.0f * square) : 0.0f})
    {
        const glm::vec3 candidate = PositionAt(std::clamp(u, 0.0f, 1.0f));
        if (candidate.y > highest.y)
            highest = candidate;
    }
    return highest;
}
} // namespace game
