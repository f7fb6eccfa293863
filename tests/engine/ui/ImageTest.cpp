// Image fill: whatever is written, by code or by a scene file, reads back within 0 … 1,
// and only that part of the image is painted.
#include "engine/ui/Image.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace zr
{
namespace
{
// Build context for a value that refers to nothing else in a scene: object, component and template
// lookups all come back null, and a resource path is returned as written.
class NoFiles final : public FieldBuildContext
{
public:
    GameObject* FindObject(std::string_view) const override { return nullptr; }
    Component* FindComponent(std::string_view, std::string_view) const override { return nullptr; }
    TemplateRef GetTemplate(std::string_view) const override { return nullptr; }
    std::string ResolveResource(std::string_view path) const override { return std::string(path); }
};

TEST(ImageTest, FillAmountIsClampedToZeroOne)
{
    World world;
    Image& image = world.CreateObject("Bar").AddComponent<Image>();
    // Each pair is the value written and the value read back. The limits themselves are included,
    // so both 0 and 1 must survive the clamp.
    const std::pair<float, float> cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {1.5f, 1.0f}};
    for (auto [written, read] : cases)
    {
        image.SetFillAmount(written);
        EXPECT_FLOAT_EQ(image.FillAmount(), read) << "written " << written;
    }
}

TEST(ImageTest, FillAmountFromASceneFileIsClampedToo)
{
    ComponentRegistry::Instance().Register<Image>();
    World world;
    Image& image = world.CreateObject("Bar").AddComponent<Image>();
    // The result of Find is dereferenced at once, so Image has to be registered before this line.
    const FieldInfo* field = ComponentRegistry::Instance().Find("Image")->FindField("fillAmount");
    // ASSERT stops the test here, because the next line calls through the pointer.
    ASSERT_NE(field, nullptr);
    // Goes through the field's own builder instead of SetFillAmount, so the route from JSON is
    // clamped as well: 2.0 goes in, 1 is read back.
    field->build(image, Json(2.0), NoFiles());
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
}

TEST(ImageTest, PaintsOnlyTheFilledLeftPart)
{
    World world;
    Image& image = world.CreateObject("Bar").AddComponent<Image>();
    image.SetFillAmount(0.25f);
    UiPainter painter;
    // The bar is 400 wide, so a fill of 0.25 paints 100 of it and the right edge lands at 100 +
    // 100 = 200.
    image.Paint(painter, {{100, 10}, {500, 50}}, 1.0f);
    ASSERT_EQ(painter.Quads().size(), 1u);
    const UiQuad& quad = painter.Quads()[0];
    EXPECT_FLOAT_EQ(quad.rect.min.x, 100.0f);
    EXPECT_FLOAT_EQ(quad.rect.max.x, 200.0f);
    EXPECT_FLOAT_EQ(quad.shape.max.x, 500.0f) << "rounded corners belong to the whole bar";

    image.SetFillAmount(0.0f);
    // Drops the quad of the first paint, which would otherwise still be there when the list is
    // expected to be empty.
    painter.Clear();
    image.Paint(painter, {{100, 10}, {500, 50}}, 1.0f);
    EXPECT_TRUE(painter.Quads().empty());
}
} // namespace
} // namespace zr
