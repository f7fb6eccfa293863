// Materials: shared between renderers until one asks for its own instance; the scene
// file form; the two main colours under their property names.
#include "engine/render/Material.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace zr
{
namespace
{
// These tests follow a Material through its three uses. Renderers share one through a pointer
// until GetMaterial() gives a renderer its own copy; code reaches values by property name; and a
// scene file's JSON is first checked, then built into a new material. The colours here are exact
// in float, so results can be compared with equality.
const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Serves as both the check and the build context, and reports that no object, component, template
// or resource exists. The JSON used here refers to none of them, so the outcome rests on the
// material's own rules.
class NoContext final : public FieldCheckContext, public FieldBuildContext
{
public:
    bool HasObject(std::string_view) const override { return false; }
    bool HasComponent(std::string_view, std::string_view) const override { return false; }
    bool HasTemplate(std::string_view) const override { return false; }
    bool HasResource(std::string_view) const override { return false; }
    void AddCauses(const ProblemList&) const override {}
    GameObject* FindObject(std::string_view) const override { return nullptr; }
    Component* FindComponent(std::string_view, std::string_view) const override { return nullptr; }
    TemplateRef GetTemplate(std::string_view) const override { return nullptr; }
    std::string ResolveResource(std::string_view path) const override { return std::string(path); }
};

TEST(MaterialTest, ChangingOneRenderersColourLeavesTheOthersSharingTheMaterialUnchanged)
{
    World world;
    auto shared = std::make_shared<Material>();
    shared->color = kGrey;
    auto& a = world.CreateObject("A").AddComponent<MeshRenderer>();
    auto& b = world.CreateObject("B").AddComponent<MeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);

    // Asking for the material through GetMaterial() is what splits a from the others; the copy
    // starts from the shared values and only then turns red.
    a.GetMaterial().color = kRed;

    EXPECT_EQ(a.GetMaterial().color, kRed);
    // b is read through SharedMaterial(), because GetMaterial() would give b a copy too and the
    // pointer comparison below would fail.
    EXPECT_EQ(b.SharedMaterial()->color, kGrey);
    EXPECT_EQ(shared->color, kGrey);
    EXPECT_EQ(b.SharedMaterial(), shared);
    EXPECT_NE(a.SharedMaterial(), shared);
    EXPECT_TRUE(a.HasOwnMaterial());

    // The own instance is made once: later changes go to the same copy.
    Material* own = &a.GetMaterial();
    a.GetMaterial().emissionColor = kRed;
    EXPECT_EQ(&a.GetMaterial(), own);

    // Swapping the material (a death material) replaces the own copy.
    auto death = std::make_shared<Material>();
    a.SetSharedMaterial(death);
    EXPECT_FALSE(a.HasOwnMaterial());
    EXPECT_EQ(a.SharedMaterial(), death);
}

TEST(MaterialTest, MainColoursAnswerToTheirPropertyNames)
{
    Material material;
    material.SetColor("_EmissionColor", kRed);
    material.SetColor("_Color", kGrey);
    // A name other than the two main colours is stored as an extra property under that name.
    material.SetVector("_QOffset", {1, 2, 3, 4});
    EXPECT_EQ(material.emissionColor, kRed);
    EXPECT_EQ(material.color, kGrey);
    EXPECT_EQ(material.GetColor("_EmissionColor"), kRed);
    EXPECT_EQ(material.GetVector("_QOffset"), glm::vec4(1, 2, 3, 4));
    EXPECT_TRUE(material.HasProperty("_QOffset"));
    EXPECT_FALSE(material.HasProperty("_Missing"));
    // Reading a missing property gives zeros and does not fail, so HasProperty() is the way to
    // tell it from a stored zero.
    EXPECT_EQ(material.GetColor("_Missing"), glm::vec4(0.0f));
}

TEST(MaterialTest, SceneFileFormIsCheckedAndBuilt)
{
    NoContext context;
    // The root must be an object with known keys. Colours are hex strings or number arrays, not
    // colour names, and a property takes at most four numbers.
    const std::pair<const char*, bool> cases[] = {
        {R"({})", true},
        {R"({"color": "#ff0000", "emissionColor": [0, 0, 1]})", true},
        {R"({"properties": {"_QOffset": [0.5, -1], "_Tint": "#00ff00"}})", true},
        {R"({"colour": "#ff0000"})", false}, // typo: unknown key
        {R"({"color": "red"})", false},
        {R"({"properties": {"_QOffset": [1, 2, 3, 4, 5]}})", false},
        {R"({"properties": [1, 2]})", false},
        {R"("#ff0000")", false},
        {R"(null)", false},
    };
    for (auto [text, accepted] : cases)
        EXPECT_EQ(FieldCodec<MaterialPtr>::Check(Json::parse(text), context), accepted) << text;

    MaterialPtr built;
    FieldCodec<MaterialPtr>::Build(Json::parse(R"({"color": "#ff0000", "properties": {"_QOffset": [0.5, -1]}})"), built,
                                   context);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->color, kRed);
    // No emission was given, so it keeps its default, opaque black.
    EXPECT_EQ(built->emissionColor, glm::vec4(0, 0, 0, 1));
    // Two numbers fill x and y; z and w become zero.
    EXPECT_EQ(built->GetVector("_QOffset"), glm::vec4(0.5f, -1.0f, 0.0f, 0.0f));
}
} // namespace
} // namespace zr
