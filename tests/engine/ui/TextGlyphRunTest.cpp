// A Text keeps its glyph run from frame to frame: painting the same text again lays
// nothing out, a change of what the glyphs depend on (string, font size, alignment, the
// screen's scale) lays them out once more, and moving or recolouring the text only
// moves or tints the same glyphs. Whatever the path, the painted quads are those of a
// text built fresh in the same state.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zr
{
namespace
{
struct Label
{
    explicit Label(World& world)
    {
        world.Pointer().screen = {1080, 1920};
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        object = &world.CreateObject("Label", &canvas.GetTransform());
        object->AddComponent<RectTransform>().size = {600, 200};
        text = &object->AddComponent<Text>();
        text->SetText("Level 3\nx 250");
        text->outlineWidth = 3;
    }

    std::vector<UiQuad> Paint(World& world) const
    {
        auto& ui = world.GetSystem<UiSystem>();
        ui.Layout(world);
        UiPainter painter;
        ui.Paint(painter);
        return painter.Quads();
    }

    GameObject* object = nullptr;
    Text* text = nullptr;
};

void ExpectSameQuads(const std::vector<UiQuad>& actual, const std::vector<UiQuad>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].rect.min, expected[i].rect.min);
        EXPECT_EQ(actual[i].rect.max, expected[i].rect.max);
        EXPECT_EQ(actual[i].uvMin, expected[i].uvMin);
        EXPECT_EQ(actual[i].uvMax, expected[i].uvMax);
        EXPECT_EQ(actual[i].color, expected[i].color);
    }
}

struct ChangeCase
{
    const char* what;
    std::function<void(World&, Label&)> change;
    bool laidOutAgain;
};

TEST(TextGlyphRunTest, OnlyAChangeTheGlyphsDependOnLaysThemOutAgain)
{
    const ChangeCase cases[] = {
        {"nothing", [](World&, Label&) {}, false},
        {"the same string set again", [](World&, Label& l) { l.text->SetText("Level 3\nx 250"); }, false},
        {"a moved rect",
         [](World&, Label& l) {
             l.object->GetTransform().SetLocalPosition({120, -40, 0});
         },
         false},
        {"a resized rect",
         [](World&, Label& l) {
             l.object->GetComponent<RectTransform>()->size = {900, 50};
         },
         false},
        {"a new colour",
         [](World&, Label& l) {
             l.text->SetColor({1, 0, 0, 1});
         },
         false},
        {"a new string", [](World&, Label& l) { l.text->SetText("Level 3\nx 260"); }, true},
        {"a new font size", [](World&, Label& l) { l.text->fontSize = 72; }, true},
        {"a new alignment", [](World&, Label& l) { l.text->alignment = TextAlignment::BottomRight; }, true},
        {"a new screen size",
         [](World& w, Label&) {
             w.Pointer().screen = {540, 960};
         },
         true},
    };
    for (const ChangeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<UiQuad> painted;
        {
            World world;
            Label label(world);
            ASSERT_FALSE(label.Paint(world).empty()) << "the default font draws the label";
            ASSERT_EQ(label.text->GlyphLayouts(), 1u);
            c.change(world, label);
            painted = label.Paint(world);
            label.Paint(world); // a steady frame after the change
            EXPECT_EQ(label.text->GlyphLayouts(), c.laidOutAgain ? 2u : 1u);
        }
        World world; // one World at a time: the fresh text's comes after
        Label fresh(world);
        c.change(world, fresh);
        ExpectSameQuads(painted, fresh.Paint(world));
    }
}
} // namespace
} // namespace zr
