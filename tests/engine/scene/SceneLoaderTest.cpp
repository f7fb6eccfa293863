// The loader refuses a file with every problem listed (file, object, field, expectation)
// and builds a sound one with every field and reference set before Awake.
#include "TestComponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/AssetSceneProvider.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/scene/detail/Template.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zr::test
{
namespace
{
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Turns the problems into plain text in their reported order, so ElementsAre can compare both the
// wording and the sequence.
std::vector<std::string> Lines(const ProblemList& problems)
{
    std::vector<std::string> lines;
    for (const Problem& problem : problems.All())
        lines.push_back(problem.Text());
    return lines;
}

// One row of the table below. The name becomes part of the test's name, and the scene is JSON text
// handed straight to the loader, with no scene file behind it.
struct ErrorCase
{
    const char* name;
    const char* scene;
    const char* expected; // the one problem, in full
};

// Each scene has exactly one defect, because the test accepts exactly one problem. Rows that test
// another TestMover field therefore still set the required target to "#A"; without it a second
// problem would appear. A dangling path is reported up to its first missing step: "#A/Gun/Tip"
// names "A/Gun", since A exists but has no Gun. An object whose own name is unusable is reported
// by its position, as in objects[0]. An instance without a name is reported under a name from its
// template, such as Enemy for "@enemy".
const ErrorCase kErrorCases[] = {
    {"UnknownComponent", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     R"(scenes/T.json: A: components[0]: unknown component type "Nope")"},
    {"UnknownField", R"({"objects": [{"name": "A", "components": [{"type": "TestHealth", "_helth": 5}]}]})",
     "scenes/T.json: A: TestHealth._helth: unknown field (TestHealth has: _health, lives, enabled)"},
    {"WrongKind", R"({"objects": [{"name": "A", "components": [{"type": "TestHealth", "_health": "ten"}]}]})",
     R"(scenes/T.json: A: TestHealth._health: expected a number, got "ten")"},
    {"WrongKindEnum",
     R"({"objects": [{"name": "A", "components": [{"type": "TestMover", "target": "#A", "mode": "Fly"}]}]})",
     R"(scenes/T.json: A: TestMover.mode: expected one of "Idle" "Walk" "Run" (or its number), got "Fly")"},
    {"WrongKindColour",
     R"({"objects": [{"name": "A", "components": [{"type": "TestMover", "target": "#A", "tint": "#ff00zz"}]}]})",
     "scenes/T.json: A: TestMover.tint: expected a colour ([r, g, b, a] in 0..1 or \"#rrggbb\"), got \"#ff00zz\""},
    {"DanglingReferenceInList",
     R"({"objects": [{"name": "A", "components": [{"type": "TestPath", "points": ["#A", "#A/Nope"]}]}]})",
     R"(scenes/T.json: A: TestPath.points: item 1: dangling reference "#A/Nope": no object "A/Nope" in this scene)"},
    {"WrongKindPosition", R"({"objects": [{"name": "A", "position": [1, 2]}]})",
     "scenes/T.json: A: position: expected a list of 3 numbers, got [1,2]"},
    {"DanglingReference", R"({"objects": [{"name": "A", "components": [{"type": "TestMover", "target": "#Nobody"}]}]})",
     R"(scenes/T.json: A: TestMover.target: dangling reference "#Nobody": no object "Nobody" in this scene)"},
    {"DanglingChildReference",
     R"({"objects": [{"name": "A", "components": [{"type": "TestMover", "target": "#A/Gun/Tip"}]}]})",
     R"(scenes/T.json: A: TestMover.target: dangling reference "#A/Gun/Tip": no object "A/Gun" in this scene)"},
    {"DanglingComponent",
     R"({"objects": [{"name": "A",
         "components": [{"type": "TestMover", "target": "#A", "health": "#A:TestHealth"}]}]})",
     R"(scenes/T.json: A: TestMover.health: dangling reference "#A:TestHealth": "A" has no TestHealth component)"},
    {"AmbiguousReference",
     R"({"objects": [{"name": "Row", "children": [{"name": "Coin"}, {"name": "Coin"}],
         "components": [{"type": "TestMover", "target": "#Row/Coin"}]}]})",
     "scenes/T.json: Row: TestMover.target: dangling reference \"#Row/Coin\": 2 objects at \"Row/Coin\" "
     "(sibling names must be unique for a path to reach them) in this scene"},
    {"RequiredReferenceAbsent", R"({"objects": [{"name": "A", "components": [{"type": "TestMover"}]}]})",
     "scenes/T.json: A: TestMover.target: required reference is empty "
     "(expected a reference to an object (\"#Path/To/Object\"))"},
    {"RequiredReferenceNull", R"({"objects": [{"name": "A", "components": [{"type": "TestMover", "target": null}]}]})",
     "scenes/T.json: A: TestMover.target: required reference is empty "
     "(expected a reference to an object (\"#Path/To/Object\"))"},
    {"UnknownTemplateInstance", R"({"objects": [{"template": "@ghost"}]})",
     R"(scenes/T.json: ghost: template: unknown template "@ghost" (no templates/ghost.json))"},
    {"UnknownTemplateField",
     R"({"objects": [{"name": "A", "components": [{"type": "TestMover", "target": "#A", "projectile": "@ghost"}]}]})",
     R"(scenes/T.json: A: TestMover.projectile: unknown template "@ghost" (no templates/ghost.json))"},
    {"TemplateNameLeavingFolder", R"({"objects": [{"template": "@../scenes/Valid", "name": "X"}]})",
     R"(scenes/T.json: X: template: expected a template ("@name"), got "@../scenes/Valid")"},
    {"OverrideMissingObject",
     R"({"objects": [{"template": "@enemy", "override": {"Body/Nope:TestMover": {"speed": 1}}}]})",
     "scenes/T.json: Enemy: override \"Body/Nope:TestMover\": bad override target: no object \"Body/Nope\" "
     "in template \"@enemy\""},
    {"OverrideMissingComponent", R"({"objects": [{"template": "@enemy", "override": {"TestMover": {}}}]})",
     "scenes/T.json: Enemy: override \"TestMover\": bad override target: template \"@enemy\" has no TestMover "
     "on its root"},
    {"OverrideUnknownField", R"({"objects": [{"template": "@enemy", "override": {"TestHealth": {"armour": 1}}}]})",
     "scenes/T.json: Enemy: override \"TestHealth\".armour: unknown field (TestHealth has: _health, lives, enabled)"},
    {"OverrideWrongKind",
     R"({"objects": [{"template": "@enemy", "override": {"Body/Head:TestMover": {"speed": true}}}]})",
     "scenes/T.json: Enemy: override \"Body/Head:TestMover\".speed: expected a number, got true"},
    {"UnknownObjectKey", R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})",
     "scenes/T.json: A: postion: unknown key"},
    {"NameWithSlash", R"({"objects": [{"name": "A/B"}]})",
     R"(scenes/T.json: objects[0]: name: expected a non-empty text without '/' or ':', got "A/B")"},
};

// Runs once per table row, each time with a fresh library, so templates loaded for one case cannot
// affect another.
class SceneLoaderErrors : public ::testing::TestWithParam<ErrorCase>
{
protected:
    // The library member already exists when this runs. The types only have to be registered
    // before the test body parses a scene.
    void SetUp() override { RegisterTestComponents(); }
    // The rows that use "@enemy" need this folder's templates, and the "@ghost" rows rely on it
    // having none of that name.
    std::shared_ptr<TemplateLibrary> library_ = TemplateLibrary::Create(Fixture("scenes-basic"));
};

TEST_P(SceneLoaderErrors, RefusesWithTheProblem)
{
    ProblemList problems;
    // The path is only a label for messages here. It has to match the prefix written in the
    // expected texts.
    EXPECT_FALSE(SceneFile::FromText(GetParam().scene, "scenes/T.json", library_, problems));
    // ElementsAre with a single argument demands one line that matches in full, so a follow-on
    // problem caused by the same defect fails the case as well.
    EXPECT_THAT(Lines(problems), ElementsAre(GetParam().expected));
}

// Uses the row's name in place of an index in the test name. GoogleTest requires such names to be
// unique and made of letters and digits, so a new row must follow that.
INSTANTIATE_TEST_SUITE_P(Cases, SceneLoaderErrors, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// No component types are registered, since the text fails as JSON before any component is looked
// up.
TEST(SceneLoader, InvalidJsonNamesLineAndColumn)
{
    ProblemList problems;
    auto library = TemplateLibrary::Create(Fixture("scenes-basic"));
    // The stray comma sits at column 15 of the second line, and the error is placed at the closing
    // brace after it: two spaces, then {"name": "A", fill columns 1 to 15, which gives 2:16.
    EXPECT_FALSE(SceneFile::FromText("{\"objects\": [\n  {\"name\": \"A\",}\n]}", "scenes/T.json", library, problems));
    // Must stop the test on a mismatch, because the next line reads the first problem.
    ASSERT_EQ(problems.Size(), 1u);
    // Matches only the start of the message, so the parser's further wording is free to differ.
    EXPECT_THAT(problems.All()[0].Text(), HasSubstr("scenes/T.json:2:16: invalid JSON: syntax error"));
}

// Loading goes on after a problem: an unknown component type, a wrong field kind and a dangling
// reference all come out of one call. The order of the lines is checked too.
TEST(SceneLoader, BrokenFileListsEveryProblem)
{
    RegisterTestComponents();
    ProblemList problems;
    auto library = TemplateLibrary::Create(Fixture("scenes-broken"));
    EXPECT_FALSE(SceneFile::Load("Broken", library, problems));
    EXPECT_THAT(Lines(problems),
                ElementsAre(R"(scenes/Broken.json: Player: components[0]: unknown component type "Jetpack")",
                            R"(scenes/Broken.json: Player: TestHealth._health: expected a number, got "lots")",
                            "scenes/Broken.json: Player: TestMover.target: dangling reference \"#Level/Nowhere\": "
                            "no object \"Level/Nowhere\" in this scene"));
}

// The problem is listed once, under the template's own path and object, with no extra line for the
// scene that uses it. The value 2.5 is refused because lives is an integer field.
TEST(SceneLoader, SceneUsingABrokenTemplateListsTheTemplatesProblem)
{
    RegisterTestComponents();
    ProblemList problems;
    auto library = TemplateLibrary::Create(Fixture("scenes-bad-template"));
    EXPECT_FALSE(SceneFile::Load("A", library, problems));
    EXPECT_THAT(Lines(problems),
                ElementsAre("templates/crate.json: Crate: TestHealth.lives: expected a whole number, got 2.5"));
}

// An instance of itself inside a template would expand without end, so it is refused while
// loading. The problem is reported against the template file, not the scene that asked for it.
TEST(SceneLoader, TemplateContainingItselfIsRefused)
{
    RegisterTestComponents();
    ProblemList problems;
    auto library = TemplateLibrary::Create(Fixture("templates-cycles"));
    EXPECT_FALSE(SceneFile::FromText(R"({"objects": [{"template": "@loop"}]})", "scenes/T.json", library, problems));
    EXPECT_THAT(Lines(problems),
                ElementsAre(R"(templates/loop.json: Loop: template: template "@loop" contains an instance of itself)"));
}

// Counterpart to the self-containing template: a field that names a template only refers to it and
// creates no object until Instantiate is called. Two templates may therefore point at each other
// without endless expansion.
TEST(SceneLoader, TemplatesNamingEachOtherInFieldsLoad)
{
    RegisterTestComponents();
    ProblemList problems;
    auto library = TemplateLibrary::Create(Fixture("templates-cycles"));
    auto scene = SceneFile::FromText(R"({"objects": [{"template": "@ping"}]})", "scenes/T.json", library, problems);
    // Streams the collected problems, so a failed load shows its reasons; the scene is
    // dereferenced right after.
    ASSERT_TRUE(scene) << problems.Text();
    World world;
    scene->Build(world);
    // The object is called "Ping" while its template is "ping"; lookups in the world go by the
    // object's name.
    TemplateRef pong = world.Find("Ping")->GetComponent<TestMover>()->projectile;
    // Has to stop the test when null, as the template is instantiated on the next line.
    ASSERT_NE(pong, nullptr);
    GameObject& instance = pong->Instantiate(world);
    // Follows the circle back: ping's field gives pong, and the projectile of a pong instance must
    // be a usable reference to ping again.
    ASSERT_NE(instance.GetComponent<TestMover>()->projectile, nullptr);
    EXPECT_EQ(instance.GetComponent<TestMover>()->projectile->Name(), "ping");
}

// The name is refused for its form, with "bad scene name" instead of the "no such scene" given for
// a well-formed name that has no file.
TEST(SceneLoader, SceneNameLeavingTheFolderIsRefused)
{
    ProblemList problems;
    auto library = TemplateLibrary::Create(Fixture("scenes-basic"));
    EXPECT_FALSE(SceneFile::Load("../scenes-broken/scenes/Broken", library, problems));
    EXPECT_THAT(Lines(problems), ElementsAre(HasSubstr("bad scene name")));
}
} // namespace
} // namespace zr::test
