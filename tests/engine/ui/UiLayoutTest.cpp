// Canvas layout: the 1080 × 1920 reference canvas scaled to fit the screen, anchors
// following the real screen edges, transforms moving and scaling elements.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace zr
{
namespace
{
// Compares in screen pixels, with a small tolerance for rounding in the scaling. The ASSERT leaves
// this helper before an empty optional is dereferenced, but the calling test carries on with its
// next check.
void ExpectRect(const std::optional<UiRect>& rect, glm::vec2 min, glm::vec2 max)
{
    ASSERT_TRUE(rect.has_value()) << "element was not laid out";
    EXPECT_NEAR(rect->min.x, min.x, 1e-3f);
    EXPECT_NEAR(rect->min.y, min.y, 1e-3f);
    EXPECT_NEAR(rect->max.x, max.x, 1e-3f);
    EXPECT_NEAR(rect->max.y, max.y, 1e-3f);
}

// The expected corners are screen pixels measured from the bottom left, while the offsets and
// sizes given to the elements are canvas units. At scale 0.5 the badge's 20 and 30 units become 10
// and 15 pixels, so on a 540 × 1200 screen its upper corner is (530, 1185).
struct LayoutCase
{
    glm::ivec2 screen;
    glm::vec2 badgeMin, badgeMax; // top-right badge, 20 and 30 units in from the corner
    glm::vec2 stripMin, stripMax; // bottom strip, full width, 150 units tall
};

TEST(UiLayoutTest, AnchoredElementsFollowTheScreenAtEverySize)
{
    const LayoutCase cases[] = {
        // Reference size: one unit is one pixel.
        {{1080, 1920}, {860, 1790}, {1060, 1890}, {0, 0}, {1080, 150}},
        // Half width but taller than 9:16: scale 0.5, the canvas is 1080 × 2400 units.
        {{540, 1200}, {430, 1135}, {530, 1185}, {0, 0}, {540, 75}},
    };
    for (const LayoutCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        World world;
        // Set before Layout runs, as the canvas scale is worked out from the screen size.
        world.Pointer().screen = c.screen;
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();

        GameObject& badge = world.CreateObject("Badge", &canvas.GetTransform());
        auto& badgeRect = badge.AddComponent<RectTransform>();
        badgeRect.anchor = Anchor::TopRight;
        // With the pivot in the badge's own top-right corner, the position below is the gap
        // between the two corners. At reference size the right edge is 1080 - 20 = 1060 and the
        // left edge 1060 - 200 = 860.
        badgeRect.pivot = {1, 1};
        badgeRect.size = {200, 100};
        badge.GetTransform().SetLocalPosition({-20, -30, 0});

        GameObject& strip = world.CreateObject("Strip", &canvas.GetTransform());
        auto& stripRect = strip.AddComponent<RectTransform>();
        stripRect.anchor = Anchor::StretchBottom;
        stripRect.pivot = {0.5f, 0};
        // On the stretched axis the size is added to the parent's width, so 0 means exactly as
        // wide as the canvas. The height is an ordinary 150 units.
        stripRect.size = {0, 150};

        auto& ui = world.GetSystem<UiSystem>();
        ui.Layout(world);
        ExpectRect(ui.RectOf(badge), c.badgeMin, c.badgeMax);
        ExpectRect(ui.RectOf(strip), c.stripMin, c.stripMax);
    }
}

TEST(UiLayoutTest, ScaleActsAroundThePivotOnTheElementAndItsChildren)
{
    World world;
    world.Pointer().screen = {1080, 1920};
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& panel = world.CreateObject("Panel", &canvas.GetTransform());
    panel.AddComponent<RectTransform>().size = {400, 200}; // centred: x 340..740, y 860..1060
    // The centre (540, 960) stays where it is while the half extents shrink from 200 × 100 to 100
    // × 50, which gives x 440..640 and y 910..1010.
    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    GameObject& child = world.CreateObject("Child", &panel.GetTransform());
    auto& childRect = child.AddComponent<RectTransform>();
    // The child starts at the corner of the panel as scaled, (440, 910), and its 100 units shrink
    // to 50 pixels by the panel's scale, so it ends at (490, 960).
    childRect.anchor = Anchor::BottomLeft;
    childRect.pivot = {0, 0};
    childRect.size = {100, 100};

    auto& ui = world.GetSystem<UiSystem>();
    ui.Layout(world);
    ExpectRect(ui.RectOf(panel), {440, 910}, {640, 1010});
    ExpectRect(ui.RectOf(child), {440, 910}, {490, 960});
}

TEST(UiLayoutTest, PlainObjectsFillTheirParentAndMovingTheTransformMovesTheElement)
{
    World world;
    world.Pointer().screen = {1080, 1920};
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // Without a RectTransform the group takes the whole 1080 × 1920 canvas as its rectangle, so
    // the panel is centred in it as it would be in the canvas.
    GameObject& group = world.CreateObject("Group", &canvas.GetTransform()); // no RectTransform
    GameObject& panel = world.CreateObject("Panel", &group.GetTransform());
    panel.AddComponent<RectTransform>().size = {200, 200};
    // The shift reaches the children too: the panel's centre moves from x 540 to 1040, hence
    // 940..1140.
    group.GetTransform().SetLocalPosition({500, 0, 0}); // slid off to the right

    auto& ui = world.GetSystem<UiSystem>();
    ui.Layout(world);
    ExpectRect(ui.RectOf(group), {500, 0}, {1580, 1920});
    ExpectRect(ui.RectOf(panel), {940, 860}, {1140, 1060});

    panel.SetActive(false);
    // The layout runs again after the panel is switched off, and only then is its rectangle asked
    // for.
    ui.Layout(world);
    EXPECT_FALSE(ui.RectOf(panel).has_value()) << "inactive elements are not laid out";
}
} // namespace
} // namespace zr
