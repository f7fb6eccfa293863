// Parabola2D: a plane parabola y = a x^2 + b x + c with its vertex `E` and `Length`, the
// distance between the first and the third point it was fitted through. A fit through
// points of which two share an x is shifted first (x1, x2 and x3 by one, two and three
// times `kShift`) so that it always has an answer.
#pragma once

#include "game/tween/ParabolaController.h"

namespace game
{
class ParabolaController::Parabola2D
{
public:
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    glm::vec2 E{0.0f}; // the vertex: (-b / 2a, f(-b / 2a))
    float Length = 0.0f;

    Parabola2D() = default;
    // The parabola through three plane points.
    Parabola2D(glm::vec2 A, glm::vec2 B, glm::vec2 C);
    Parabola2D(float a, float b, float c, float length);

    float f(float x) const { return a * x * x + b * x + c; }

private:
    void setMetadata();
};
} // namespace game
