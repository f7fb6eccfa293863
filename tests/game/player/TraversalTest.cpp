// Traversal elements and settings from a level file: the jump and slide elements carry
// their values by the scene's field names; when the scene starts the settings objects
// switch off every marker mesh and leave everything else exactly as it was.
#include "engine/EngineRegistration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProblemList.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/GameRegistration.h"
#include "game/player/JumpElement.h"
#include "game/player/JumpSettings.h"
#include "game/player/SlidingTackleElement.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game
{
namespace
{
// JumpSpot carries a mesh of its own and points at itself through _renderer, so it is a marker as
// well as the parent of one. Ramp has an enabled mesh but is named by no settings field. Wall is
// inactive and missing from _hidingRenderers. Both are there to show that a settings object
// touches only what it names.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Jump", "tag": "JumpElement",
   "components": [{"type": "BoxCollider", "isTrigger": true},
                  {"type": "JumpElement", "JumpDistance": 12, "JumpTime": 1.25, "JumpHeight": 3.5}]},
  {"name": "Slide", "tag": "SlidingTackle",
   "components": [{"type": "BoxCollider", "isTrigger": true},
                  {"type": "SlidingTackleElement", "TackleDistance": 8, "TackleTime": 0.75, "TackleHeight": 0.6}]},
  {"name": "JumpSpot", "position": [0, 0, 20],
   "components": [{"type": "MeshRenderer", "shape": "Cylinder"},
                  {"type": "JumpSettings", "JumpTime": 1, "JumpHeight": 2,
                   "JumpTarget": "#JumpSpot/Target", "_renderer": "#JumpSpot:MeshRenderer"}],
   "children": [
     {"name": "Target", "position": [0, 0, 10], "components": [{"type": "MeshRenderer", "shape": "Sphere"}]},
     {"name": "Ramp", "components": [{"type": "MeshRenderer"}, {"type": "BoxCollider"}]}]},
  {"name": "WallRun", "position": [3, 0, 40],
   "components": [{"type": "ParkourSettings", "JumpToWallTime": 0.4, "RunOnWallTime": 1.5, "JumpFromWallTime": 0.3,
                   "JumpToWallPoint": ["#WallRun/P1", "#WallRun/P2"], "RunWallPoint": ["#WallRun/P3"],
                   "JumpFromWallPoint": "#WallRun/Land",
                   "_hidingRenderers": ["#WallRun/P1", "#WallRun/P2", "#WallRun/P3", "#WallRun/Land"]}],
   "children": [
     {"name": "P1", "position": [0, 1, 0], "components": [{"type": "MeshRenderer"}]},
     {"name": "P2", "position": [0, 2, 3], "components": [{"type": "MeshRenderer"}]},
     {"name": "P3", "position": [0, 2, 9], "components": [{"type": "MeshRenderer"}]},
     {"name": "Land", "position": [-3, 0, 14], "components": [{"type": "MeshRenderer"}]},
     {"name": "Wall", "position": [1, 2, 6], "active": false, "components": [{"type": "MeshRenderer"}]}]}
]})";

// These paths must match what _renderer, JumpTarget and _hidingRenderers name in kLevel. A mesh
// left out of this list, such as JumpSpot/Ramp, is required by the snapshot comparison to keep its
// enabled flag.
const char* const kMarkers[] = {"JumpSpot",   "JumpSpot/Target", "WallRun/P1",
                                "WallRun/P2", "WallRun/P3",      "WallRun/Land"};

class Traversal : public ::testing::Test
{
protected:
    // Runs before each test on the one shared registry, so both registrations are repeated when
    // several tests run in one process. They must come before Build, because the level text names
    // its components by type.
    void SetUp() override
    {
        zr::ComponentRegistry& registry = zr::ComponentRegistry::Instance();
        zr::RegisterEngineComponents(registry);
        RegisterGameComponents(registry);
    }

    void Build(std::string_view text)
    {
        zr::ProblemList problems;
        auto scene =
            zr::SceneFile::FromText(text, "test scene", zr::TemplateLibrary::Create(ZIPRUN_ASSET_DIR), problems);
        // On a failed load this prints the collected problems and returns before the empty
        // optional is dereferenced.
        ASSERT_TRUE(scene.has_value()) << problems.Text();
        scene->Build(world);
    }

    zr::GameObject& Object(const char* path)
    {
        zr::GameObject* object = world.Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

    zr::World world;
};

// Everything about the objects that a scene start could change, in a comparable form.
struct ObjectState
{
    // The path also decides, through IsMarker, whether a changed mesh flag is expected for this
    // object.
    std::string path;
    bool activeSelf;
    glm::vec3 position, scale;
    glm::quat rotation;
    std::string tag;
    std::vector<std::pair<std::string, bool>> components; // type and enabled flag, in order

    // Compares floats exactly, without a tolerance. That suits values which no one may write
    // between the two snapshots.
    bool operator==(const ObjectState&) const = default;
};

// Walks the hierarchy depth first with an explicit stack. The last object pushed is visited first,
// so siblings come out in reverse order. The order itself does not matter, but it must be the same
// on each call, because the test compares two snapshots index by index.
std::vector<ObjectState> Snapshot(zr::World& world)
{
    std::vector<ObjectState> states;
    std::vector<zr::Transform*> pending;
    for (zr::GameObject* root : world.Roots())
        pending.push_back(&root->GetTransform());
    while (!pending.empty())
    {
        zr::Transform* t = pending.back();
        pending.pop_back();
        zr::GameObject& object = t->GetGameObject();
        // The reference stays valid while the components are added, since the next emplace_back
        // into states happens only in the next round of the loop.
        ObjectState& state = states.emplace_back(ObjectState{object.Path(),
                                                             object.ActiveSelf(),
                                                             t->LocalPosition(),
                                                             t->LocalScale(),
                                                             t->LocalRotation(),
                                                             object.Tag(),
                                                             {}});
        for (const auto& component : object.Components())
            state.components.emplace_back(component->TypeName(), component->IsEnabled());
        for (zr::Transform* child : t->Children())
            pending.push_back(child);
    }
    return states;
}

// Matches the full path, so a child such as JumpSpot/Ramp does not count as a marker because of
// its parent.
bool IsMarker(const std::string& path)
{
    for (const char* marker : kMarkers)
        if (path == marker)
            return true;
    return false;
}
} // namespace

// The world is never stepped here, so the values must already be in place after Build. The three
// numbers of each element differ from one another, which makes a mix-up between distance, time and
// height visible.
TEST_F(Traversal, ElementsCarryTheirValuesByTheSceneFieldNames)
{
    Build(kLevel);
    const auto& jump = *Object("Jump").GetComponent<JumpElement>();
    EXPECT_FLOAT_EQ(jump.JumpDistance, 12.0f);
    EXPECT_FLOAT_EQ(jump.JumpTime, 1.25f);
    EXPECT_FLOAT_EQ(jump.JumpHeight, 3.5f);
    const auto& slide = *Object("Slide").GetComponent<SlidingTackleElement>();
    EXPECT_FLOAT_EQ(slide.TackleDistance, 8.0f);
    EXPECT_FLOAT_EQ(slide.TackleTime, 0.75f);
    EXPECT_FLOAT_EQ(slide.TackleHeight, 0.6f);
}

TEST_F(Traversal, AfterSceneStartEveryMarkerMeshIsOffAndNothingElseChanged)
{
    Build(kLevel);
    // Without this check a mesh that was loaded disabled would satisfy the later EXPECT_FALSE
    // although nothing had switched it off.
    for (const char* marker : kMarkers)
        ASSERT_TRUE(Object(marker).GetComponent<zr::MeshRenderer>()->IsEnabled()) << marker;
    std::vector<ObjectState> before = Snapshot(world);

    // Running two frames also catches a change that comes only after the first one.
    world.Step();
    world.Step();

    for (const char* marker : kMarkers)
        EXPECT_FALSE(Object(marker).GetComponent<zr::MeshRenderer>()->IsEnabled()) << marker;
    std::vector<ObjectState> after = Snapshot(world);
    // Guards the indexing of after[i] below, and catches objects created or destroyed by the
    // start.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
    {
        // The expected state is the old state with one edit. For JumpSpot, the pair
        // MeshRenderer/true becomes MeshRenderer/false while JumpSettings/true stays, and path,
        // transform and tag are taken over unchanged. For Ramp nothing is edited, so its mesh must
        // still be enabled.
        ObjectState expected = before[i];
        if (IsMarker(expected.path))
            for (auto& [type, enabled] : expected.components)
                enabled = enabled && type != "MeshRenderer";
        EXPECT_TRUE(after[i] == expected) << expected.path;
    }
}

// A file cannot name such a target (the loader refuses it); code still could, and the
// component's own check stops it.
TEST_F(Traversal, AJumpTargetWithoutAMeshRendererStopsWithItsPath)
{
    // In the text JumpTarget names JumpSpot itself, which has a mesh, so the loader accepts it.
    Build(R"({"objects": [
      {"name": "JumpSpot",
       "components": [{"type": "MeshRenderer"},
                      {"type": "JumpSettings", "JumpTarget": "#JumpSpot", "_renderer": "#JumpSpot:MeshRenderer"}],
       "children": [{"name": "Bare"}]}
    ]})");
    // The target is replaced after loading and before the first step, so the component's check
    // meets Bare, which has no components.
    Object("JumpSpot").GetComponent<JumpSettings>()->JumpTarget = &Object("JumpSpot/Bare").GetTransform();
    // The step runs in a child process that is expected to die, so this process carries on with an
    // unstepped world. The text is matched as a regular expression against the child's error
    // output.
    EXPECT_DEATH(world.Step(), "JumpTarget needs a MeshRenderer: JumpSpot/Bare");
}
} // namespace game
