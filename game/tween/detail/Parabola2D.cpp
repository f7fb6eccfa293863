// Parabola2D: the shift and the coefficients (Lagrange's form) are computed in double and
// kept as floats, so that the shift separates the x values at any distance a level has
// (in float it would vanish beside an x of 256 or more). Points on one line give a = 0,
// whose vertex is then undefined (not a number).
#include "game/tween/detail/Parabola2D.h"

#include <cmath>

namespace game
{
namespace
{
constexpr double kShift = 0.00001;
} // namespace

ParabolaController::Parabola2D::Parabola2D(glm::vec2 A, glm::vec2 B, glm::vec2 C)
{
    double x1 = A.x, x2 = B.x, x3 = C.x;
    const double y1 = A.y, y2 = B.y, y3 = C.y;
    if ((x1 - x2) * (x1 - x3) * (x2 - x3) == 0.0)
    {
        x1 += kShift;
        x2 += 2.0 * kShift;
        x3 += 3.0 * kShift;
    }
    const double denominator = (x1 - x2) * (x1 - x3) * (x2 - x3);
    a = float((x3 * (y2 - y1) + x2 * (y1 - y3) + x1 * (y3 - y2)) / denominator);
    b = float((x3 * x3 * (y1 - y2) + x2 * x2 * (y3 - y1) + x1 * x1 * (y2 - y3)) / denominator);
    c = float((x2 * x3 * (x2 - x3) * y1 + x3 * x1 * (x3 - x1) * y2 + x1 * x2 * (x1 - x2) * y3) / denominator);
    Length = float(std::hypot(x3 - x1, y3 - y1));
    setMetadata();
}

ParabolaController::Parabola2D::Parabola2D(float a, float b, float c, float length) : a(a), b(b), c(c), Length(length)
{
    setMetadata();
}

void ParabolaController::Parabola2D::setMetadata()
{
    E.x = -b / (2.0f * a);
    E.y = f(E.x);
}
} // namespace game
