// UI from a scene file, headless: the loader builds canvases, anchors and the named
// methods of buttons and touch areas, refuses a mistyped method, and taps arrive.
#include "engine/EngineRegistration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/AssetSceneProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zr
{
namespace
{
// The scene file refers to handlers by text, so Describe registers each method under the exact
// string the file uses. All calls go into one log, which lets a test check order as well as
// number.
class TapCounter final : public Component
{
    ZR_COMPONENT(TapCounter)
public:
    static void Describe(ComponentType<TapCounter>& type)
    {
        type.Method<&TapCounter::Hold>("Hold");
        type.Method<&TapCounter::Lift>("Lift");
        type.Method<&TapCounter::Win>("Win");
    }
    void Hold() { log.push_back("Hold"); }
    void Lift() { log.push_back("Lift"); }
    void Win() { log.push_back("Win"); }
    std::vector<std::string> log;
};

class Finger final : public PointerSource
{
public:
    void Poll(const FrameClock&, PointerState& state) override
    {
        state.position = at;
        // Both edges compare the previous poll's held with the new down, so they must be worked
        // out before held is overwritten. With held false and down true, pressed is set for one
        // poll; the next poll reports only held.
        state.pressed = !held && down;
        state.released = held && !down;
        state.held = held = down;
    }
    glm::vec2 at{0.0f};
    bool down = false;

private:
    bool held = false;
};

void Register()
{
    RegisterEngineComponents(ComponentRegistry::Instance());
    ComponentRegistry::Instance().Register<TapCounter>();
}

TEST(UiSceneTest, ButtonsAndTouchAreasFromASceneFileCallTheirNamedMethods)
{
    Register();
    World world;
    AssetSceneProvider provider(ZIPRUN_UI_FIXTURES);
    world.SetSceneProvider(&provider);
    ASSERT_TRUE(world.LoadSceneNow("Buttons"));
    auto* counter = world.Find("UI")->GetComponent<TapCounter>();
    ASSERT_NE(counter, nullptr);
    Finger finger;
    world.SetPointerSource(&finger);
    // Press and release need a step each: the finger is sampled once per poll, so setting down and
    // clearing it before a single step would show no press.
    auto tap = [&](glm::vec2 at) {
        finger.at = at;
        finger.down = true;
        world.Step();
        finger.down = false;
        world.Step();
    };

    tap({540, 1500}); // empty screen: the full-screen touch area
    tap({540, 660});  // on the button's caption, 300 units below the centre
    // Exactly three entries: the first tap gives Hold and Lift, and the second gives Win alone, so
    // the button keeps its tap from the touch area beneath.
    EXPECT_EQ(counter->log, (std::vector<std::string>{"Hold", "Lift", "Win"}));
}

TEST(UiSceneTest, MistypedMethodNameIsALoadError)
{
    Register();
    World world;
    AssetSceneProvider provider(ZIPRUN_UI_FIXTURES);
    world.SetSceneProvider(&provider);
    MemoryLogSink log;
    EXPECT_FALSE(world.LoadSceneNow("BadButton"));
    EXPECT_TRUE(log.Contains("onClick")) << "the problem names the field";
}
} // namespace
} // namespace zr
