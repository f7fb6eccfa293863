// The rules the game's components assert about their scene values at start are checked
// when a file is read, so `ziprun lint` lists each one with the object and the field
// instead of letting the level abort in play: a least health, a body for every cell, a
// gun for every weapon kind, references to objects that carry what the code needs.
#include "engine/EngineRegistration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ProblemList.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/GameRegistration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game
{
namespace
{
// Start of a reference to a weapon on the rig, completed by the weapon's name. The cases splice it
// into raw JSON, so it ends with a slash and carries no quotes of its own.
const std::string kGrip = "#Rig/CameraMount/Camera/Hands/Arms/Grip/";

// The problems of a scene holding one object, written as given.
std::vector<zr::Problem> Problems(const std::string& object)
{
    // The component types must be registered before the text is read, because their rules are
    // checked during the read. This function runs many times on the one shared registry, so
    // registering the same types again has to be harmless.
    zr::ComponentRegistry& registry = zr::ComponentRegistry::Instance();
    zr::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    std::shared_ptr<zr::TemplateLibrary> library = zr::TemplateLibrary::Create(ZIPRUN_ASSET_DIR);
    zr::ProblemList problems;
    // Only the problem list matters, so the scene that was read is dropped. `object` goes into the
    // array unchanged and must be a complete JSON object.
    zr::SceneFile::FromText(R"({"objects": [)" + object + "]}", "rules scene", library, problems);
    return problems.All();
}

TEST(SceneRulesTest, AValueAComponentWouldRefuseAtStartIsAProblemOfTheFile)
{
    // `path` and `field` must equal those of the reported problem, while `says` need only be part
    // of its message. A value overridden on a template is reported as override "Type".field, one
    // written directly in a component as Type.field.
    struct Case
    {
        std::string object;
        std::string path;
        std::string field;
        std::string says;
    };
    // The rows pair up where a rule has two sides. The weapon list fails with three entries and
    // also with four when one is null. Emptying `_cellsRb` is measured against the 16 cells that
    // come from the template, and in the hand-written "Box" against the single cell given there.
    const std::vector<Case> cases = {
        {R"({"template": "@Enemy", "name": "Enemy1", "override": {"Enemy": {"_health": 0}}})", "Enemy1",
         R"(override "Enemy"._health)", "at least 1, got 0"},
        {R"({"template": "@Enemy", "name": "Enemy1", "override": {"Enemy": {"_health": -3}}})", "Enemy1",
         R"(override "Enemy"._health)", "at least 1, got -3"},
        {R"({"template": "@Destroyable", "name": "Block", "override": {"DestroyableObject": {"_cellsRb": []}}})",
         "Block", R"(override "DestroyableObject"._cellsRb)", "has 0 items, expected at least as many as _cells (16)"},
        {R"({"template": "@Rig", "name": "Rig", "override": {"Player": {"_weaponCollection": [")" + kGrip +
             R"(Pistol", ")" + kGrip + R"(Shotgun", ")" + kGrip + R"(UZI"]}}})",
         "Rig", R"(override "Player"._weaponCollection)", "at least 4 items, none empty"},
        {R"({"template": "@Rig", "name": "Rig", "override": {"Player": {"_weaponCollection": [")" + kGrip +
             R"(Pistol", ")" + kGrip + R"(Shotgun", null, ")" + kGrip + R"(Auto"]}}})",
         "Rig", R"(override "Player"._weaponCollection)", "none empty"},
        {R"({"template": "@Rig", "name": "Rig", "override": {"Player": {"_startWeapon": "#Rig/CameraMount"}}})", "Rig",
         R"(override "Player"._startWeapon)", "on an object with a Weapon"},
        {R"({"name": "Box", "components": [{"type": "DestroyableObject", "_cells": ["#Box"]}]})", "Box",
         "DestroyableObject._cellsRb", "has 0 items, expected at least as many as _cells (1)"},
        {R"({"name": "JumpSpot", "components": [{"type": "JumpSettings", "JumpTarget": "#JumpSpot/Bare"}],
             "children": [{"name": "Bare"}]})",
         "JumpSpot", "JumpSettings.JumpTarget", "on an object with a MeshRenderer"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.object);
        bool found = false;
        // One problem has to match in all three parts; a path from one and a message from another
        // do not add up. Further problems in the same object are allowed, since some of these
        // objects are deliberately bare.
        for (const zr::Problem& problem : Problems(c.object))
            found |= problem.object == c.path && problem.field == c.field &&
                     problem.message.find(c.says) != std::string::npos;
        // The lambda lists every problem found. GoogleTest evaluates the streamed message only
        // when the expectation fails, so a passing case does not read the scene a second time.
        EXPECT_TRUE(found) << [&] {
            std::string all;
            for (const zr::Problem& problem : Problems(c.object))
                all += problem.Text() + "\n";
            return all;
        }();
    }
}

// The counterpart of the cases above: health at its lowest permitted value of 1, the block
// template with nothing overridden, and a start weapon that does carry a Weapon. Here the list
// must be completely empty, so an unrelated problem in one of the templates fails this test too.
TEST(SceneRulesTest, ValuesWithinTheRulesPass)
{
    // The explicit std::string is needed because a braced list in a range-for must have a single
    // element type, and the third entry, joined with `kGrip`, is already a std::string.
    for (const std::string& object :
         {std::string(R"({"template": "@Enemy", "name": "Enemy1", "override": {"Enemy": {"_health": 1}}})"),
          std::string(R"({"template": "@Destroyable", "name": "Block"})"),
          std::string(R"({"template": "@Rig", "name": "Rig", "override": {"Player": {"_startWeapon": ")" + kGrip +
                      R"(UZI"}}})")})
    {
        SCOPED_TRACE(object);
        EXPECT_TRUE(Problems(object).empty());
    }
}
} // namespace
} // namespace game
