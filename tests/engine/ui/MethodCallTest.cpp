// Method calls named in scene files: checked against the registry when the file is
// read, resolved to the live component when it is built, called by name.
#include "engine/ui/MethodCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace zr
{
namespace
{
// Target for the calls under test. The count goes up by one per call, so it shows how many calls
// really arrived.
class Counter final : public Component
{
    ZR_COMPONENT(Counter)
public:
    // Only "Add" is registered. The other method names used below, "Remove" and "Nope", have to
    // stay unregistered for their tests to mean anything.
    static void Describe(ComponentType<Counter>& type) { type.Method<&Counter::Add>("Add"); }
    void Add() { ++count; }
    int count = 0;
};

// One object "UI/Panel" carrying a Counter.
class OnePanel final : public FieldCheckContext, public FieldBuildContext
{
public:
    // Checking works on names alone, so the counter may be left null. Building needs a live one,
    // because FindComponent hands out this pointer. It is only borrowed.
    explicit OnePanel(Counter* counter = nullptr) : counter_(counter) {}
    bool HasObject(std::string_view path) const override { return path == "UI/Panel"; }
    bool HasComponent(std::string_view path, std::string_view type) const override
    {
        return path == "UI/Panel" && type == "Counter";
    }
    bool HasTemplate(std::string_view) const override { return false; }
    bool HasResource(std::string_view) const override { return false; }
    void AddCauses(const ProblemList&) const override {}
    GameObject* FindObject(std::string_view) const override { return nullptr; }
    Component* FindComponent(std::string_view path, std::string_view type) const override
    {
        // Asks HasComponent first, so checking and building agree on which path and type exist.
        // Without a counter even the known pair yields null.
        return HasComponent(path, type) ? counter_ : nullptr;
    }
    TemplateRef GetTemplate(std::string_view) const override { return nullptr; }
    std::string ResolveResource(std::string_view path) const override { return std::string(path); }

private:
    Counter* counter_;
};

TEST(MethodCallTest, SceneFileCallsAreCheckedAgainstTheRegistry)
{
    ComponentRegistry::Instance().Register<Counter>();
    // Each JSON text is paired with whether Check should accept it. A JSON null is accepted, while
    // a bare string is not, even when it is the name of a registered method.
    const std::pair<const char*, bool> cases[] = {
        {R"({"target": "#UI/Panel:Counter", "method": "Add"})", true},
        {R"(null)", true},
        {R"({"target": "#UI/Panel:Counter", "method": "Remove"})", false},      // no such method
        {R"({"target": "#UI/Missing:Counter", "method": "Add"})", false},       // no such object
        {R"({"target": "#UI/Panel", "method": "Add"})", false},                 // component not named
        {R"({"target": "#UI/Panel:Counter"})", false},                          // method missing
        {R"({"target": "#UI/Panel:Counter", "method": "Add", "x": 1})", false}, // unknown key
        {R"("Add")", false},
    };
    OnePanel context;
    for (auto [text, accepted] : cases)
        EXPECT_EQ(FieldCodec<MethodCall>::Check(Json::parse(text), context), accepted) << text;
}

TEST(MethodCallTest, BuiltCallInvokesTheNamedMethodUntilTheTargetIsGone)
{
    // Each test registers Counter itself so that it can run alone. The registry is one shared
    // instance, so a full run in one process registers the type several times.
    ComponentRegistry::Instance().Register<Counter>();
    World world;
    GameObject& panel = world.CreateObject("Panel");
    Counter& counter = panel.AddComponent<Counter>();
    MethodCall call;
    // The path is resolved by OnePanel and not by the world, which is why "UI/Panel" works
    // although the object is simply called "Panel". The context is a temporary that is gone after
    // this statement, so the calls below rely only on what Build stored in call.
    FieldCodec<MethodCall>::Build(Json::parse(R"({"target": "#UI/Panel:Counter", "method": "Add"})"), call,
                                  OnePanel(&counter));
    call.Call();
    call.Call();
    EXPECT_EQ(counter.count, 2);

    world.Destroy(panel);
    call.Call(); // a destroyed target: nothing happens
    // Looks at the call's own reference and not at counter.count, since counter refers to a
    // component of the object just destroyed.
    EXPECT_FALSE(call.target);
}

TEST(MethodCallTest, UnknownMethodSetInCodeIsLoggedNotCrashed)
{
    ComponentRegistry::Instance().Register<Counter>();
    World world;
    Counter& counter = world.CreateObject("Panel").AddComponent<Counter>();
    // Has to exist before the call below, so that it is there to receive the error line.
    MemoryLogSink log;
    // A call put together in code never passes through Check, so the wrong name is only discovered
    // when it is invoked.
    MethodCall{Ref<Component>(&counter), "Nope"}.Call();
    EXPECT_TRUE(log.Contains("no method \"Nope\""));
    EXPECT_EQ(counter.count, 0);
}
} // namespace
} // namespace zr
