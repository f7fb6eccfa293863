/*
 * Feeds pointer input to a world frame by frame and compares the PointerState that each frame
 * shows, and checks which script texts the parser takes or refuses. A script goes from JSON text
 * or a fixture file through PointerScript into a ScriptedPointer, which the world reads as its
 * pointer source; ManualPointer takes the same place but is driven by direct calls. The pressed
 * and released flags last one frame, while held and position carry over. A failed parse gives an
 * empty optional and adds its problem to the caller's list.
 */
#include "engine/input/PointerScript.h"
#include "engine/core/World.h"
#include "engine/input/ManualPointer.h"
#include "engine/input/ScriptedPointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zr;

namespace
{
// Frame n (from 1) of a 60 fps headless world runs at game time n / 60.
std::vector<PointerState> Record(ScriptedPointer& pointer, int frames)
{
    World world;
    world.SetPointerSource(&pointer);
    std::vector<PointerState> states{PointerState{}}; // index 0: before the first frame
    for (int i = 0; i < frames; ++i)
    {
        world.Step();
        // Stores a copy per frame, so states[n] is what frame n showed and a test can compare
        // frames after the run.
        states.push_back(world.Pointer());
    }
    return states;
}

// For texts expected to be valid. The checks are non-fatal, so after a failure the fallback, a
// script without events on the default screen, lets the test run on instead of reading an empty
// optional.
PointerScript Script(const std::string& text)
{
    ProblemList problems;
    std::optional<PointerScript> script = PointerScript::ParseText(text, "script.json", problems);
    EXPECT_TRUE(script.has_value()) << problems.Text();
    EXPECT_TRUE(problems.Empty()) << problems.Text();
    return script.value_or(PointerScript(PointerScript::kDefaultScreen, {}));
}
} // namespace

TEST(ScriptedPointerTest, EventsApplyInTheFirstFrameThatReachesTheirTime)
{
    ProblemList problems;
    std::optional<PointerScript> script = PointerScript::LoadFile(ZIPRUN_TEST_FIXTURES "/pointer_drag.json", problems);
    ASSERT_TRUE(script.has_value()) << problems.Text();
    ScriptedPointer pointer(*script);
    // 130 frames reach past the release in frame 120, so index 121, the highest one read below,
    // exists.
    std::vector<PointerState> s = Record(pointer, 130);

    // Frame 29 runs at 29 / 60, about 0.483 s, which is still short of the press at 0.5.
    EXPECT_FALSE(s[29].held);
    EXPECT_TRUE(s[30].pressed && s[30].held) << "t 0.5 is frame 30";
    EXPECT_EQ(s[30].position, glm::vec2(540, 960));
    EXPECT_FALSE(s[31].pressed) << "pressed lasts one frame";
    EXPECT_TRUE(s[31].held);
    EXPECT_EQ(s[59].position, glm::vec2(540, 960));
    EXPECT_EQ(s[60].position, glm::vec2(640, 960)) << "t 1.0 is frame 60";
    EXPECT_TRUE(s[119].held);
    EXPECT_TRUE(s[120].released && !s[120].held) << "t 2.0 is frame 120";
    EXPECT_FALSE(s[121].released);
    EXPECT_EQ(s[120].position, glm::vec2(640, 960)) << "a release keeps the position";
    EXPECT_TRUE(pointer.Finished());
}

TEST(ScriptedPointerTest, SeveralEventsInOneFrameApplyInOrder)
{
    // Frame 6 runs at 0.1 s and frame 7 at about 0.117 s, so the events at 0.105 and 0.11 all fall
    // into frame 7. Equal times are allowed and keep their listed order: press, move, then release
    // leaves the pointer up at [30, 40].
    ScriptedPointer pointer(Script(R"({"screen": [720, 1280], "events": [
      {"t": 0.105, "press": [10, 20]}, {"t": 0.11, "move": [30, 40]}, {"t": 0.11, "release": true}]})"));
    std::vector<PointerState> s = Record(pointer, 8);
    EXPECT_FALSE(s[6].pressed);
    EXPECT_TRUE(s[7].pressed && s[7].released) << "press and release in one frame show both";
    EXPECT_FALSE(s[7].held);
    EXPECT_EQ(s[7].position, glm::vec2(30, 40));
    EXPECT_EQ(s[1].screen, glm::ivec2(720, 1280)) << "the script's screen from the first frame";
}

TEST(PointerScriptTest, ScreenDefaultsToPortraitHeadless)
{
    // With no "screen" key the position is checked against the default size, and the upper bound
    // is inclusive: x = 1080 on a screen 1080 wide still parses.
    PointerScript script = Script(R"({"events": [{"t": 0, "press": [1080, 1920]}]})");
    EXPECT_EQ(script.Screen(), glm::ivec2(1080, 1920));
    EXPECT_EQ(script.Events().size(), 1u) << "the far corner is on the screen";
}

TEST(PointerScriptTest, UnreadableScriptsAreRefusedNamingFileAndEvent)
{
    struct Case
    {
        const char* text;
        // The expected start of the first problem's text; whatever follows it is not compared.
        const char* problem;
    };
    // Events are counted from 0, so a fault in the second one names event 1. Columns count from 1:
    // the first text has 12 characters, and its missing end is reported at column 13.
    const Case cases[] = {
        {R"({"events": [)",
         "script.json:1:13: invalid JSON: syntax error while parsing value - unexpected end of input"},
        {R"({"events": [{"t": 1e400, "press": [1, 1]}]})", "script.json:1:19: invalid JSON: a number is out of range"},
        {R"({"events": [{"press": [1, 1]}]})", "script.json: event 0: missing \"t\" (seconds of game time)"},
        {R"({"events": [{"t": -1, "press": [1, 1]}]})",
         "script.json: event 0: \"t\" expected a number of seconds, 0 or more"},
        {R"({"events": [{"t": 1, "press": [1, 1]}, {"t": 0.5, "release": true}]})",
         "script.json: event 1: \"t\" 0.5 is before the previous event's 1 (times must not go back)"},
        {R"({"events": [{"t": 0, "tap": [1, 1]}]})",
         "script.json: event 0: unknown event kind \"tap\" (expected \"press\", \"move\" or \"release\")"},
        {R"({"events": [{"t": 0, "press": [1, 1]}, {"t": 1, "press": [2, 2]}]})",
         "script.json: event 1: press while the pointer is already held"},
        {R"({"events": [{"t": 0, "release": true}]})", "script.json: event 0: release while the pointer is up"},
        {R"({"events": [{"t": 0, "press": [2000, 10]}]})",
         "script.json: event 0: \"press\": position [2000, 10] is outside the screen (1080 x 1920)"},
        {R"({"screen": [100, 100], "events": [{"t": 0, "move": [50, 101]}]})",
         "script.json: event 0: \"move\": position [50, 101] is outside the screen (100 x 100)"},
        {R"({"events": [{"t": 0, "press": [1, 1], "move": [2, 2]}]})",
         "script.json: event 0: expected only one of \"press\", \"move\" or \"release\""},
        {R"({"events": [{"t": 0, "press": [1, 1]}, {"t": 1, "release": false}]})",
         "script.json: event 1: \"release\" expected true"},
        {R"({"screen": [0, 10], "events": []})",
         "script.json: \"screen\": expected [width, height] in whole pixels, each 1 to 65536"},
        {R"({"evnts": []})", "script.json: unknown key \"evnts\" (expected \"screen\" and \"events\")"},
    };
    for (const Case& c : cases)
    {
        ProblemList problems;
        EXPECT_FALSE(PointerScript::ParseText(c.text, "script.json", problems).has_value()) << c.text;
        // Fatal, because the next line reads element 0 of the list.
        ASSERT_FALSE(problems.Empty()) << c.text;
        // With a start position of 0, rfind can match only at index 0, so this is a starts-with
        // test; a match further in would give npos.
        EXPECT_EQ(problems.All()[0].Text().rfind(c.problem, 0), 0u) << c.text << "\n  gave: " << problems.Text();
    }
}

TEST(PointerScriptTest, ProblemsJoinTheCallersListWithTheirPlace)
{
    struct Case
    {
        const char* text;
        const char* object; // the place inside the script
        int line;           // only for text that is not JSON
        int column;
    };
    const Case cases[] = {
        {"{\"events\": [\n  {\"t\": 0,, \"press\": [1, 1]}]}", "", 2, 11},
        {R"({"events": [{"t": 0, "release": true}]})", "event 0", 0, 0},
        {R"({"events": [{"t": 0, "move": [1]}]})", "event 0: \"move\"", 0, 0},
        {R"([1])", "", 0, 0},
    };
    for (const Case& c : cases)
    {
        ProblemList problems;
        // An entry from another file comes first, so the parser has to append and leave the old
        // entry at index 0.
        problems.Add({"scenes/Other.json", "", "", "found before", 0, 0});
        EXPECT_FALSE(PointerScript::ParseText(c.text, "script.json", problems)) << c.text;
        ASSERT_EQ(problems.Size(), 2u) << problems.Text();
        const Problem& added = problems.All()[1];
        EXPECT_EQ(added.file, "script.json") << c.text;
        EXPECT_EQ(added.object, c.object) << c.text;
        EXPECT_EQ(added.line, c.line) << c.text;
        EXPECT_EQ(added.column, c.column) << c.text;
    }
    ProblemList earlier;
    earlier.Add({"scenes/Other.json", "", "", "found before", 0, 0});
    EXPECT_TRUE(PointerScript::ParseText(R"({"events": []})", "script.json", earlier))
        << "a sound script loads whatever the list held before";
    EXPECT_EQ(earlier.Size(), 1u);
}

TEST(PointerScriptTest, MissingFileIsRefused)
{
    ProblemList problems;
    EXPECT_FALSE(PointerScript::LoadFile("/nonexistent/tap.json", problems).has_value());
    // The whole text is compared here, so a second problem would fail the test too.
    EXPECT_EQ(problems.Text(), "/nonexistent/tap.json: cannot be read: does not exist\n");
}

TEST(ManualPointerTest, CallsBetweenFramesShowInTheNextFrame)
{
    World world;
    ManualPointer pointer;
    world.SetPointerSource(&pointer);
    pointer.SetScreen({720, 1280});
    pointer.Press({100, 200});
    world.Step();
    EXPECT_TRUE(world.Pointer().pressed && world.Pointer().held);
    EXPECT_EQ(world.Pointer().position, glm::vec2(100, 200));
    EXPECT_EQ(world.Pointer().screen, glm::ivec2(720, 1280));

    // Moving needs no new press: held carries over from the first frame, while pressed has run
    // out.
    pointer.SetPosition({150, 200});
    world.Step();
    EXPECT_FALSE(world.Pointer().pressed);
    EXPECT_TRUE(world.Pointer().held);
    EXPECT_EQ(world.Pointer().position, glm::vec2(150, 200));

    // The pointer is still held from the first frame, so release, press, release is a valid order.
    // Both flags show in one frame, and held follows the last call.
    pointer.Release();
    pointer.Press({5, 5});
    pointer.Release();
    world.Step();
    EXPECT_TRUE(world.Pointer().released && world.Pointer().pressed);
    EXPECT_FALSE(world.Pointer().held);
    // No call was made since the last frame, so this step has to clear both flags.
    world.Step();
    EXPECT_FALSE(world.Pointer().released || world.Pointer().pressed);
}
