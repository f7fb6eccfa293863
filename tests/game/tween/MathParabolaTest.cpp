/*
 * Checks a table of points on a parabola between two positions, in the 3D and the flat form. The
 * line between start and end stops at its ends, while the arc added to y keeps following t outside
 * 0 to 1.
 */
#include "game/tween/MathParabola.h"

#include <gtest/gtest.h>

namespace game
{
namespace
{
struct ParabolaCase
{
    const char* name;
    glm::vec3 start, end;
    float height, t;
    glm::vec3 expected;
};
} // namespace

TEST(MathParabola, RaisesTheClampedLineByTheUnclampedArc)
{
    const glm::vec3 s(1, 2, 3), e(5, 4, 11);
    // The arc is 4 * height * t * (1 - t). With height 2, t = 0.25 gives 4 * 2 * 0.25 * 0.75 =
    // 1.5, and t = 1.1 gives 4 * 2 * 1.1 * -0.1 = -0.88, hence the point below the end.
    const ParabolaCase cases[] = {
        {"start", s, e, 2.0f, 0.0f, s},
        {"end", s, e, 2.0f, 1.0f, e},
        {"middle is raised by the height", s, e, 2.0f, 0.5f, glm::vec3(3, 3 + 2, 7)},
        {"quarter is raised by 1.5", s, e, 2.0f, 0.25f, glm::vec3(2, 2.5f + 1.5f, 5)},
        {"overrun stays on the end, below it", s, e, 2.0f, 1.1f, glm::vec3(5, 4 - 0.88f, 11)},
        {"underrun stays on the start, below it", s, e, 2.0f, -0.1f, glm::vec3(1, 2 - 0.44f * 2.0f, 3)},
        {"negative height arcs below the line", s, e, -3.0f, 0.5f, glm::vec3(3, 3 - 3, 7)},
        {"start equal to end hops vertically", s, s, 2.0f, 0.5f, glm::vec3(1, 2 + 2, 3)},
        {"the hop lands back", s, s, 2.0f, 1.0f, s},
    };
    for (const ParabolaCase& c : cases)
    {
        const glm::vec3 point = MathParabola::Parabola(c.start, c.end, c.height, c.t);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(point[i], c.expected[i], 1e-5f) << c.name << ", axis " << i;
        // The flat form is the same arc in (x, y).
        const glm::vec2 flat = MathParabola::Parabola(glm::vec2(c.start), glm::vec2(c.end), c.height, c.t);
        EXPECT_NEAR(flat.x, c.expected.x, 1e-5f) << c.name;
        EXPECT_NEAR(flat.y, c.expected.y, 1e-5f) << c.name;
    }
}
} // namespace game
