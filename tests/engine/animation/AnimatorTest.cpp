/*
 * Tests the Animator's playback and the loader that builds controllers from JSON text. Controllers
 * are written inline and parsed by the loader, so the playback tests also rely on it. The fixture
 * builds a rig with one child, \"Arms\"; a test gives the animator a controller, sets parameters
 * or calls Play, steps the World frame by frame, then reads the current state or the child's
 * transform. The loader tests at the end need no World and compare the reported problems and their
 * order.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/detail/AnimatorControllerLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>

using namespace zr;

namespace
{
// The time one Step is expected to add. The slide covers one unit in one second, so the arms' x
// equals the clip time in seconds.
constexpr float kFrame = 1.0f / 60.0f;

// A parse problem fails the test but does not stop it, and the result may then be null; texts
// passed here are meant to be valid.
AnimatorControllerRef Controller(const std::string& text)
{
    ProblemList problems;
    AnimatorControllerRef controller = AnimatorControllerLoader::ParseText(text, "test.json", problems);
    EXPECT_TRUE(problems.Empty()) << problems.Text();
    return controller;
}

// One state moving the child "Arms" from x 0 to x 1 over one second.
std::string SlideController(bool loop, const char* interpolation)
{
    // No \"entry\" is given, so the tests using this also rely on the single state being the one
    // that starts.
    return std::string(R"({"states": [{"name": "Slide", "loop": )") + (loop ? "true" : "false") +
           R"(, "interpolation": ")" + interpolation + R"(", "tracks": [
        {"path": "Arms", "property": "position",
         "keys": [{"t": 0, "value": [0, 0, 0]}, {"t": 1, "value": [1, 0, 0]}]}]}]})";
}

// Hub sends the animator on according to Idle, and values from 2 to 5, as well as 0, match no
// condition and leave it there. One, Many and Negative have no exit of their own; the \"any\"
// transition is the way out of them.
const char* const kChooser = R"({
  "parameters": [{"name": "Idle", "type": "int"}, {"name": "Finish", "type": "bool"}],
  "entry": "Hub",
  "states": [{"name": "Hub"}, {"name": "One"}, {"name": "Many"}, {"name": "Negative"}, {"name": "Finished"}],
  "transitions": [
    {"from": "Hub", "to": "One", "conditions": [{"parameter": "Idle", "op": "equals", "value": 1}]},
    {"from": "Hub", "to": "Many", "conditions": [{"parameter": "Idle", "op": "greater", "value": 5}]},
    {"from": "Hub", "to": "Negative", "conditions": [{"parameter": "Idle", "op": "less", "value": 0}]},
    {"from": "any", "to": "Finished", "conditions": [{"parameter": "Finish", "op": "true"}]},
    {"from": "Finished", "to": "Hub", "conditions": [{"parameter": "Finish", "op": "false"}]}
  ]
})";

// Plays a state from its Update, as game components do.
class PlayInUpdate final : public Component
{
    ZR_COMPONENT(PlayInUpdate)
public:
    Ref<Animator> animator;
    const char* state = nullptr; // played once, in the next Update
    void Update() override
    {
        // The exchange empties the field as it is read. Without that, Play would run in each
        // Update and hold the clip at its first key.
        if (state != nullptr)
            animator->Play(std::exchange(state, nullptr));
    }
};

class AnimatorTest : public ::testing::Test
{
protected:
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            world.Step();
    }
    float ArmsX() const { return arms.LocalPosition().x; }

    World world;
    // Members are initialized in the order written: the world must exist before the rig, and the
    // rig before its child and its animator.
    GameObject& rig = world.CreateObject("Rig");
    Transform& arms = world.CreateObject("Arms", &rig.GetTransform()).GetTransform();
    Animator& animator = rig.AddComponent<Animator>();
};
} // namespace

TEST_F(AnimatorTest, IntConditionsPickTheState)
{
    struct Case
    {
        int idle;
        const char* state;
    };
    // The values sit on the edges of the conditions: 5 is not greater than 5 but 6 is, and 0 is
    // not less than 0 but -1 is.
    for (Case c : {Case{0, "Hub"}, Case{1, "One"}, Case{5, "Hub"}, Case{6, "Many"}, Case{-1, "Negative"}})
    {
        animator.SetController(Controller(kChooser)); // a new controller starts over in "Hub"
        animator.SetInteger("Idle", c.idle);
        world.Step();
        EXPECT_EQ(animator.CurrentState(), c.state) << "Idle = " << c.idle;
    }
}

TEST_F(AnimatorTest, BoolConditionsPickTheStateAndChainInOneFrame)
{
    animator.SetController(Controller(kChooser));
    // Idle keeps the value 1 to the end of the test, which is what carries the animator from Hub
    // to One in the last step.
    animator.SetInteger("Idle", 1);
    world.Step();
    ASSERT_EQ(animator.CurrentState(), "One");

    animator.SetBool("Finish", true);
    world.Step();
    EXPECT_EQ(animator.CurrentState(), "Finished") << "a transition from any state";
    // The \"any\" transition also matches Finished itself while Finish is true, so a second frame
    // is needed to see that it stays put.
    world.Step();
    EXPECT_EQ(animator.CurrentState(), "Finished") << "no re-entry while the condition holds";

    animator.SetBool("Finish", false);
    world.Step();
    EXPECT_EQ(animator.CurrentState(), "One") << "Finished -> Hub -> One within the same frame";
}

TEST_F(AnimatorTest, ClipTimingLoopHoldAndInterpolation)
{
    struct Case
    {
        bool loop;
        const char* interpolation;
        int frames; // the first frame shows time 0
        float x;
    };
    // Frame n shows time (n - 1) / 60. Frame 31 is at 0.5 s; frame 91 is at 1.5 s, which holds at
    // 1.0 or loops round to 0.5. Frame 16 is at t = 0.25, where smooth gives 3t² - 2t³ = 0.1875 -
    // 0.03125 = 0.15625.
    for (Case c : {Case{false, "linear", 31, 0.5f}, Case{false, "linear", 91, 1.0f}, Case{true, "linear", 91, 0.5f},
                   Case{false, "smooth", 16, 0.15625f}})
    {
        animator.SetController(Controller(SlideController(c.loop, c.interpolation)));
        Frames(c.frames);
        EXPECT_NEAR(ArmsX(), c.x, 1e-4f) << (c.loop ? "loop " : "hold ") << c.interpolation << " after " << c.frames
                                         << " frames";
    }
}

TEST_F(AnimatorTest, SpeedScalesPlayback)
{
    struct Case
    {
        float speed;
        int frames;
        float x;
    };
    // Clip time is (frames - 1) / 60 times the speed: 15 / 60 × 2 = 0.5 and 30 / 60 × 0.5 = 0.25.
    // At speed 0 the clip stays on its first key.
    for (Case c : {Case{1.0f, 31, 0.5f}, Case{2.0f, 16, 0.5f}, Case{0.5f, 31, 0.25f}, Case{0.0f, 31, 0.0f}})
    {
        animator.SetController(Controller(SlideController(false, "linear")));
        animator.SetSpeed(c.speed);
        Frames(c.frames);
        EXPECT_NEAR(ArmsX(), c.x, 1e-4f) << "speed " << c.speed;
    }
}

TEST_F(AnimatorTest, PlayRestartsTheClipAndShowsInTheSameFrame)
{
    animator.SetController(Controller(SlideController(false, "linear")));
    auto& player = world.CreateObject("Player").AddComponent<PlayInUpdate>();
    player.animator = animator;
    Frames(31);
    ASSERT_NEAR(ArmsX(), 0.5f, 1e-4f);

    // Set between steps, so the request is made inside the next Update. The exact 0 expected after
    // it shows that the pose is written later in that same frame, from the restarted time.
    player.state = "Slide"; // already playing: Play restarts it
    world.Step();
    EXPECT_EQ(ArmsX(), 0.0f) << "a Play from Update shows the first key in that frame";
    world.Step();
    EXPECT_NEAR(ArmsX(), kFrame, 1e-6f) << "time runs from the next frame";
}

TEST_F(AnimatorTest, DisabledFreezesThePoseAndWritesNothing)
{
    animator.SetController(Controller(SlideController(false, "linear")));
    Frames(31);
    animator.SetEnabled(false);
    // The position lies off the clip's path, so a single write by the disabled animator would
    // show.
    arms.SetLocalPosition({5.0f, 5.0f, 5.0f}); // moved by someone else meanwhile
    Frames(30);
    EXPECT_EQ(arms.LocalPosition(), glm::vec3(5.0f, 5.0f, 5.0f));

    animator.SetEnabled(true);
    world.Step();
    // The 30 disabled frames must not count: had time run on, the clip would be at its end and x
    // would be 1.
    EXPECT_NEAR(ArmsX(), 0.5f + kFrame, 1e-4f) << "goes on from where it stopped";
}

TEST_F(AnimatorTest, AtEndTransitionReturnsAfterTheClip)
{
    // Neither state has tracks, so the duration of Shot comes from its \"length\" alone.
    animator.SetController(Controller(R"({"entry": "Idle",
      "states": [{"name": "Idle", "loop": true}, {"name": "Shot", "length": 0.1}],
      "transitions": [{"from": "Shot", "to": "Idle", "atEnd": true}]})"));
    world.Step();
    animator.Play("Shot");
    // Three frames are at most 0.05 s into the 0.1 s clip. Nine frames are at least 8 / 60 = 0.13
    // s, past its end.
    Frames(3);
    EXPECT_EQ(animator.CurrentState(), "Shot");
    Frames(6);
    EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, RotationKeysAreEulerDegreesAndActiveSteps)
{
    Transform& flag = world.CreateObject("Flag", &rig.GetTransform()).GetTransform();
    animator.SetController(Controller(R"({"states": [{"name": "Spin", "loop": true, "tracks": [
      {"path": "Arms", "property": "rotation", "keys": [{"t": 0, "value": [0, 0, 0]}, {"t": 1, "value": [0, 360, 0]}]},
      {"path": "Flag", "property": "active", "keys": [{"t": 0, "value": true}, {"t": 0.5, "value": false}]}]}]})"));
    // Frame 16 is at 0.25 s, a quarter of the turn, before the flag's second key. Frame 46 is at
    // 0.75 s, three quarters round and past the key at 0.5.
    Frames(16);
    EXPECT_NEAR(arms.LocalEulerAngles().y, 90.0f, 0.01f);
    EXPECT_TRUE(flag.GetGameObject().ActiveSelf());
    Frames(30);
    // As orientations 0 and 360 degrees are the same, so blending between them would not turn the
    // arms at all; the angles themselves have to be interpolated.
    EXPECT_NEAR(arms.LocalEulerAngles().y, 270.0f, 0.01f) << "0 -> 360 is a full turn";
    EXPECT_FALSE(flag.GetGameObject().ActiveSelf());
}

TEST_F(AnimatorTest, UnknownNamesWarnOnceAndChangeNothing)
{
    MemoryLogSink log;
    animator.SetController(Controller(kChooser));
    world.Step();
    animator.Play("Nope");
    // The repeat must add no warning: four bad calls are made here, and three lines are expected.
    animator.Play("Nope");
    animator.SetInteger("Missing", 3);
    animator.SetBool("Idle", true); // an int parameter
    world.Step();

    EXPECT_EQ(animator.CurrentState(), "Hub");
    // The refused SetBool must not have written through to the int of that name.
    EXPECT_EQ(animator.GetInteger("Idle"), 0);
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines[0].text.find("has no state \"Nope\""), std::string::npos) << log.lines[0].text;
    EXPECT_NE(log.lines[1].text.find("has no parameter \"Missing\""), std::string::npos) << log.lines[1].text;
    EXPECT_NE(log.lines[2].text.find("parameter \"Idle\" is not bool"), std::string::npos) << log.lines[2].text;
    for (const auto& line : log.lines)
        EXPECT_EQ(line.level, LogLevel::Warning);
}

TEST(AnimatorControllerLoaderTest, BrokenControllerListsEveryProblem)
{
    // Faults are spread over each section to show that the loader goes on after one. Key 1 of
    // track 1 has two, a time that runs backwards and a short value, and both are reported.
    const char* text = R"({
      "parameters": [{"name": "Idle", "type": "float"}, {"name": "Go", "type": "bool"}, {"name": "Go", "type": "bool"}],
      "entry": "Nowhere",
      "states": [
        {"name": "Idle", "loop": "yes", "tracks": [
          {"path": "Arms", "property": "colour", "keys": [{"t": 0, "value": [0, 0, 0]}]},
          {"path": "Arms", "property": "position", "keys": [{"t": 0.5, "value": [0, 0, 0]}, {"t": 0.2, "value": [1, 0]}]},
          {"path": "Flag", "property": "active", "keys": [{"t": 0, "value": 1}]}
        ]},
        {"name": "Idle"},
        {"name": "Shot", "length": 0.1, "tracks": [
          {"property": "active", "keys": [{"t": 0, "value": true}, {"t": 0.3, "value": false}]}]}
      ],
      "transitions": [
        {"from": "Idle", "to": "Missing", "atEnd": true},
        {"from": "any", "to": "Shot", "atEnd": true},
        {"from": "Idle", "to": "Shot", "conditions": [{"parameter": "Go", "op": "equals", "value": 1}]},
        {"from": "Idle", "to": "Shot", "conditions": [{"parameter": "Speed", "op": "true"}]},
        {"from": "Idle", "to": "Shot"}
      ],
      "extra": 1
    })";
    ProblemList problems;
    EXPECT_EQ(AnimatorControllerLoader::ParseText(text, "broken.json", problems), nullptr);

    // The whole list is compared in order, so a new or moved check in the loader changes this list
    // too. The entry's problem comes after those of the states, although \"entry\" stands before
    // them in the text.
    const std::vector<std::string> expected = {
        R"(broken.json: unknown key "extra")",
        R"(broken.json: parameter 0 ("Idle"): "type" expected "int" or "bool")",
        R"(broken.json: parameter 2: a second parameter named "Go")",
        R"(broken.json: state "Idle": "loop" expected true or false)",
        R"(broken.json: state "Idle", track 0: "property" expected "position", "rotation", "scale" or "active")",
        R"(broken.json: state "Idle", track 1, key 1: "t" expected a time after the previous key's (0.5))",
        R"(broken.json: state "Idle", track 1, key 1: "value" expected a list of 3 numbers)",
        R"(broken.json: state "Idle", track 2, key 0: "value" expected true or false)",
        R"(broken.json: state "Idle": a second state of that name)",
        R"(broken.json: state "Shot": "length" expected a number of seconds, at least the last key's time (0.3))",
        R"(broken.json: "entry": expected the name of a state)",
        R"(broken.json: transition 0: "to" expected the name of a state, not "Missing")",
        R"(broken.json: transition 1: "atEnd" needs a named "from" state)",
        R"(broken.json: transition 2, condition 0: "op" expected "true" or "false" for the bool parameter "Go")",
        R"(broken.json: transition 3, condition 0: "parameter" expected the name of a declared parameter)",
        R"(broken.json: transition 4: expected "conditions" or "atEnd": true (it would fire at once))",
    };
    EXPECT_EQ(problems.Texts(), expected);
}

TEST(AnimatorControllerLoaderTest, UnreadableDocumentsAreRefused)
{
    struct Case
    {
        const char* text;
        const char* problem;
    };
    // The first text is 12 characters long and breaks off, so the error is placed at column 13,
    // just past its end.
    for (Case c : {Case{"{\"states\": [", "doc.json:1:13: invalid JSON: syntax error while parsing value"},
                   Case{"[]", "doc.json: expected an object"},
                   Case{"{\"states\": []}", "doc.json: \"states\": expected a list of at least one state"}})
    {
        ProblemList problems;
        EXPECT_EQ(AnimatorControllerLoader::ParseText(c.text, "doc.json", problems), nullptr) << c.text;
        ASSERT_EQ(problems.Size(), 1u) << c.text;
        EXPECT_EQ(problems.All()[0].Text().rfind(c.problem, 0), 0u) << problems.Text();
    }
}

TEST(AnimatorControllerLoaderTest, ProblemsJoinTheCallersListAfterWhatItHeld)
{
    ProblemList problems;
    // A problem from elsewhere is put in first: success has to depend on what a call adds, not on
    // the list being empty.
    problems.Add({"scenes/Other.json", "", "", "found before", 0, 0});
    EXPECT_NE(AnimatorControllerLoader::ParseText(SlideController(true, "linear"), "slide.json", problems), nullptr)
        << "a sound controller loads whatever the list held before";
    EXPECT_EQ(
        AnimatorControllerLoader::ParseText("{\"states\": [{\"name\": \"A\",\n \"loop\": 1}]}", "a.json", problems),
        nullptr);
    EXPECT_EQ(AnimatorControllerLoader::ParseText("{\"states\": [\n{]}", "b.json", problems), nullptr);
    // One problem held before plus one from each of the two refused texts; the slide added none.
    // The assertion also guards the indexing below.
    ASSERT_EQ(problems.Size(), 3u) << problems.Text();
    const Problem& field = problems.All()[1];
    EXPECT_EQ(std::vector<std::string>({field.file, field.object, field.message}),
              std::vector<std::string>({"a.json", "state \"A\"", "\"loop\" expected true or false"}));
    const Problem& syntax = problems.All()[2];
    EXPECT_EQ(std::vector<int>({syntax.line, syntax.column}), std::vector<int>({2, 2})) << syntax.Text();
}
