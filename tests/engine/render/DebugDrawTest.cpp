// Debug drawing: collected during a frame, cleared at the start of the next.
#include "engine/render/DebugDraw.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace zr
{
namespace
{
// A component that adds one line and one sphere on every Update feeds the world's DebugDraw
// system, and the test reads the collected lines after each Step.
class PathDrawer final : public Component
{
    ZR_COMPONENT(PathDrawer)
public:
    void Update() override
    {
        DebugDraw::Line({0, 0, 0}, {0, 0, 5}, {1, 0, 0, 1});
        DebugDraw::Sphere({0, 0, 5}, 0.5f);
    }
};

TEST(DebugDrawTest, CallsLastOneFrame)
{
    World world;
    GameObject& drawer = world.CreateObject("Drawer");
    drawer.AddComponent<PathDrawer>();
    world.Step();
    const auto& lines = world.GetSystem<DebugDraw>().Lines();
    // Only one call draws a line, so a count above one shows that the sphere is stored as line
    // segments too.
    ASSERT_GT(lines.size(), 1u);
    EXPECT_EQ(lines[0].b, glm::vec3(0, 0, 5));
    size_t perFrame = lines.size();
    world.Step();
    EXPECT_EQ(world.GetSystem<DebugDraw>().Lines().size(), perFrame) << "not piling up";
    drawer.SetActive(false);
    world.Step();
    EXPECT_TRUE(world.GetSystem<DebugDraw>().Lines().empty());
}
} // namespace
} // namespace zr
