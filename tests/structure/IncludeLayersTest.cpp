// The include order of the code holds: every `#include "..."` of a layered file points at
// its own module or at a lower layer, and at a header in a detail/ folder only from inside
// the folder that holds it. The rules themselves are shown on a small order and a table of
// single includes.
#include "tests/structure/IncludeLayers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace structure
{
namespace
{
// The layers come out as engine/core 0, engine/render and engine/physics 1, engine/ui and
// engine/camera 2, engine 3, services 4, game 5, app 6. The bare `engine` stands above its own
// sub-modules, so files directly in engine/ may include all of them, but not the other way round.
const char* kOrder = R"(# lowest first
engine/core
engine/render engine/physics
engine/ui engine/camera
engine
services
game
app
free: tests bench
)";

// One including file, the name it quotes, and the complete message expected from Check.
struct IncludeCase
{
    const char* file;
    const char* include;
    const char* problem; // "" when allowed
};

// Between them the rows cover each outcome of Judge and both ways of resolving a name:
// "AppSetup.h" and "../ui/Canvas.h" are taken beside the includer, the others with a declared top
// folder from the root. Socket.cpp's message has no line number because it concerns the file's
// place; its include of a lower layer is fine by itself. Where RenderSystem.cpp reaches into
// physics/detail, both rules are broken, and the layer message is the one given because that test
// comes first.
const IncludeCase kCases[] = {
    {"engine/ui/Text.cpp", "engine/render/Font.h", ""},
    {"engine/ui/Text.cpp", "engine/ui/Graphic.h", ""},
    {"engine/ui/Text.cpp", "engine/core/World.h", ""},
    {"game/combat/Enemy.cpp", "services/Analytics.h", ""},
    {"game/combat/Enemy.cpp", "game/player/Player.h", ""},
    {"app/main.cpp", "AppSetup.h", ""},
    {"engine/EngineRegistration.cpp", "engine/ui/Text.h", ""},
    {"engine/core/World.cpp", "engine/render/Camera.h",
     "engine/core/World.cpp:3: includes engine/render/Camera.h of engine/render, above engine/core in the layer order"},
    {"engine/render/RenderSystem.cpp", "engine/ui/UiSystem.h",
     "engine/render/RenderSystem.cpp:3: includes engine/ui/UiSystem.h of engine/ui, above engine/render in the layer "
     "order"},
    {"engine/camera/Brain.h", "engine/ui/Canvas.h",
     "engine/camera/Brain.h:3: includes engine/ui/Canvas.h of engine/ui, beside engine/camera in the layer order"},
    {"engine/physics/Body.cpp", "../ui/Canvas.h",
     "engine/physics/Body.cpp:3: includes engine/ui/Canvas.h of engine/ui, above engine/physics in the layer order"},
    {"engine/render/Mesh.cpp", "engine/EngineRegistration.h",
     "engine/render/Mesh.cpp:3: includes engine/EngineRegistration.h of engine, above engine/render in the layer "
     "order"},
    {"services/Ads.cpp", "game/flow/GameUI.h",
     "services/Ads.cpp:3: includes game/flow/GameUI.h of game, above services in the layer order"},
    {"game/flow/GameUI.cpp", "tests/common/AllocationCounter.h",
     "game/flow/GameUI.cpp:3: includes tests/common/AllocationCounter.h, which no layered file may include"},
    {"engine/net/Socket.cpp", "engine/core/Log.h", "engine/net/Socket.cpp: its folder is in no layer of the order"},
    // Internal headers: only files under the folder that holds detail/ may include them.
    {"engine/physics/Rigidbody.cpp", "engine/physics/detail/DynamicsWorld.h", ""},
    {"engine/physics/detail/DynamicsWorld.cpp", "Proxy.h", ""},
    {"engine/physics/Physics.cpp", "detail/PhysicsSystem.h", ""},
    {"engine/ui/Text.cpp", "engine/physics/detailed/Shape.h", ""},
    {"game/tween/LerpFunctions.cpp", "game/tween/detail/TweenRoutine.h", ""},
    {"engine/ui/Text.cpp", "engine/render/detail/GlUiBatch.h",
     "engine/ui/Text.cpp:3: includes engine/render/detail/GlUiBatch.h, which is internal to engine/render"},
    {"engine/render/RenderSystem.cpp", "../physics/detail/DynamicsWorld.h",
     "engine/render/RenderSystem.cpp:3: includes engine/physics/detail/DynamicsWorld.h of engine/physics, beside "
     "engine/render in the layer order"},
    {"engine/EngineRegistration.cpp", "engine/core/detail/RoutineFramePool.h",
     "engine/EngineRegistration.cpp:3: includes engine/core/detail/RoutineFramePool.h, which is internal to "
     "engine/core"},
    {"game/combat/Bullet.cpp", "game/tween/detail/TweenRoutine.h",
     "game/combat/Bullet.cpp:3: includes game/tween/detail/TweenRoutine.h, which is internal to game/tween"},
    {"app/AppSetup.cpp", "services/detail/MainThreadQueue.h",
     "app/AppSetup.cpp:3: includes services/detail/MainThreadQueue.h, which is internal to services"},
};

std::vector<std::string> CheckOne(const IncludeLayers& layers, const IncludeCase& c)
{
    std::string text = "// file\n\n#include \"" + std::string(c.include) + "\"\n#include <vector>\n";
    std::vector<std::string> problems;
    layers.Check(c.file, text, problems);
    return problems;
}

std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode hands over the bytes as they are. A file that cannot be opened gives an empty
    // string; for the order file this shows up as "the order declares no module".
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsSource(const std::filesystem::path& path)
{
    // The extension includes its dot and is compared case-sensitively.
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inl";
}
} // namespace

TEST(IncludeLayers, EachIncludeIsJudgedByTheLayerOfItsModule)
{
    IncludeLayers layers(kOrder);
    // A fault in the order itself would make every row below misleading, so the test stops here.
    ASSERT_TRUE(layers.Problems().empty());
    for (const IncludeCase& c : kCases)
    {
        SCOPED_TRACE(std::string(c.file) + " includes " + c.include);
        std::vector<std::string> problems = CheckOne(layers, c);
        // `problems.front()` in the message is evaluated only when the expectation fails, that is,
        // when the vector has an element. The other branch compares the whole vector, so a second,
        // unexpected problem fails the row too.
        if (*c.problem == '\0')
            EXPECT_TRUE(problems.empty()) << problems.front();
        else
            EXPECT_EQ(problems, std::vector<std::string>{c.problem});
    }
}

TEST(IncludeLayers, FreeFoldersIncludeAnythingAndOnlyQuotedIncludesCount)
{
    IncludeLayers layers(kOrder);
    std::vector<std::string> problems;
    // tests and bench are free folders and no modules, so Check finds no module for these files
    // and returns before reading a line. That is also why the detail/ headers further down raise
    // nothing.
    layers.Check("tests/game/EnemyTest.cpp", "#include \"app/Commands.h\"\n#include \"engine/core/World.h\"\n",
                 problems);
    layers.Check("bench/game/LevelBench.cpp", "#include \"app/Commands.h\"\n", problems);
    // This file is layered and really is scanned, but neither line matches: one uses angle
    // brackets, the other starts with a comment.
    layers.Check("engine/core/World.cpp", "#include <SDL2/SDL.h>\n// #include engine/ui/Canvas.h\n", problems);
    layers.Check("tests/engine/physics/ShapeTestsTest.cpp", "#include \"engine/physics/detail/BulletShapes.h\"\n",
                 problems);
    layers.Check("bench/engine/PhysicsBench.cpp", "#include \"engine/physics/detail/PhysicsSystem.h\"\n", problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_FALSE(layers.IsLayered("tests/game/EnemyTest.cpp"));
    EXPECT_TRUE(layers.IsLayered("engine/EngineRegistration.cpp"));
}

TEST(IncludeLayers, AnOrderThatListsAModuleTwiceOrNothingIsRefused)
{
    // The first listing stands and only the repeat is reported, with its own line number. `game`
    // on the same line is still accepted, so no second problem follows.
    EXPECT_EQ(IncludeLayers("engine/core\ngame engine/core\n").Problems(),
              std::vector<std::string>{"line 2: \"engine/core\" is listed twice or malformed"});
    EXPECT_EQ(IncludeLayers("# only a comment\n").Problems(), std::vector<std::string>{"the order declares no module"});
}

// The shipped tree against the shipped order.
TEST(IncludeLayers, EveryIncludeOfTheTreeKeepsTheDeclaredOrder)
{
    // The macro has to be defined by the build as the path of the source root.
    const std::filesystem::path root = ZIPRUN_SOURCE_DIR;
    IncludeLayers layers(ReadFile(root / "layers.txt"));
    ASSERT_TRUE(layers.Problems().empty()) << layers.Problems().front();
    std::vector<std::string> problems;
    size_t files = 0;
    // Only the layered top folders are walked; the free ones would have nothing to check.
    for (const char* top : {"engine", "services", "game", "app"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top))
        {
            if (!entry.is_regular_file() || !IsSource(entry.path()))
                continue;
            // Gives a path such as "engine/core/World.cpp", relative and with forward slashes on
            // every platform, which is the form the folder comparisons rely on.
            const std::string path = entry.path().lexically_relative(root).generic_string();
            // Check passes silently over a file that no module holds, so a folder dropped from the
            // order would otherwise go unnoticed.
            ASSERT_TRUE(layers.IsLayered(path)) << path;
            layers.Check(path, ReadFile(entry.path()), problems);
            ++files;
        }
    // Without this floor an empty walk would find no problems and pass.
    EXPECT_GT(files, 100u) << "the tree was not found under " << root;
    // Problems are gathered over the whole tree and reported one failure each, so a single run
    // shows every broken include.
    for (const std::string& problem : problems)
        ADD_FAILURE() << problem;
}
} // namespace structure
