// A coin pulled into the rig: its mesh is hidden while it is near the eye and shown again
// once it is farther away, whatever moved it.
#include "game/combat/CloseUpHider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace game
{
TEST(CloseUpHiderTest, TheMeshIsHiddenOnlyWhileCloserToTheCameraThanItsDistance)
{
    zr::World world(zr::WorldSettings{1.0f / 60.0f, 1, false}); // drawn, as a window runs it
    zr::GameObject& eye = world.CreateObject("Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<zr::Camera>();
    eye.GetTransform().SetPosition({0.0f, 1.6f, 0.0f});
    zr::GameObject& coin = world.CreateObject("Coin");
    zr::MeshRenderer& mesh = coin.AddComponent<zr::MeshRenderer>();
    coin.AddComponent<game::CloseUpHider>(); // 1.2 units by default
    struct Case
    {
        glm::vec3 at;
        bool shown;
    };
    const Case cases[] = {
        {{0.0f, 1.6f, 5.0f}, true}, {{0.0f, 1.6f, 1.0f}, false},  {{0.3f, 1.2f, 0.2f}, false},
        {{0.0f, 1.6f, 1.3f}, true}, {{0.0f, 1.6f, -0.5f}, false},
    };
    for (const Case& c : cases)
    {
        coin.GetTransform().SetPosition(c.at);
        world.Step();
        EXPECT_EQ(mesh.IsEnabled(), c.shown) << c.at.x << " " << c.at.y << " " << c.at.z;
    }
}
} // namespace game
