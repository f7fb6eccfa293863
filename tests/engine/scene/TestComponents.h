// Small component classes that exercise every field kind the loader handles: values,
// an enumeration, a list, references to an object, a transform, a component (through a
// base type) and a template. Awake records what it saw, to show fields are set first.
#pragma once

#include "engine/EngineRegistration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zr::test
{
enum class TestMode
{
    Idle,
    Walk,
    Run
};
} // namespace zr::test

template <>
struct zr::EnumNames<zr::test::TestMode>
{
    static constexpr std::array names{"Idle", "Walk", "Run"};
};

namespace zr::test
{
class TestHealth : public Component
{
    ZR_COMPONENT(TestHealth)
public:
    float _health = 100.0f;
    int32_t lives = 3;

    template <class T>
    static void Describe(ComponentType<T>& type)
    {
        type.Field("_health", &TestHealth::_health);
        type.Field("lives", &TestHealth::lives);
    }
};

class TestBoss final : public TestHealth
{
    ZR_COMPONENT(TestBoss)
public:
    int32_t armour = 0;

    static void Describe(ComponentType<TestBoss>& type)
    {
        type.Inherit<TestHealth>();
        type.Field("armour", &TestBoss::armour);
    }
};

class TestMover final : public Component
{
    ZR_COMPONENT(TestMover)
public:
    float speed = 1.5f;
    int32_t count = 7;
    bool flag = false;
    std::string label = "default";
    glm::vec3 offset{0.0f};
    glm::vec4 tint{1.0f};
    TestMode mode = TestMode::Idle;
    std::vector<float> weights;
    Ref<GameObject> target; // required
    Ref<Transform> anchor;
    Ref<TestHealth> health;
    TemplateRef projectile;

    bool awakeSawTarget = false;
    float awakeSpeed = 0.0f;

    void Awake() override
    {
        awakeSawTarget = bool(target);
        awakeSpeed = speed;
    }

    static void Describe(ComponentType<TestMover>& type)
    {
        type.Field("speed", &TestMover::speed);
        type.Field("count", &TestMover::count);
        type.Field("flag", &TestMover::flag);
        type.Field("label", &TestMover::label);
        type.Field("offset", &TestMover::offset);
        type.Field("tint", &TestMover::tint);
        type.Field("mode", &TestMover::mode);
        type.Field("weights", &TestMover::weights);
        type.Field("target", &TestMover::target);
        type.Field("anchor", &TestMover::anchor).Optional();
        type.Field("health", &TestMover::health).Optional();
        type.Field("projectile", &TestMover::projectile).Optional();
    }
};

// A list of references, as a path of marker points.
class TestPath final : public Component
{
    ZR_COMPONENT(TestPath)
public:
    std::vector<Ref<Transform>> points;

    static void Describe(ComponentType<TestPath>& type) { type.Field("points", &TestPath::points); }
};

// Counts frames in a routine and the times it was disabled.
class TestTicker final : public Component
{
    ZR_COMPONENT(TestTicker)
public:
    int ticks = 0;
    int disables = 0;

    void OnDisable() override { ++disables; }
    void StartTicking() { StartRoutine(Tick(&ticks)); }

    static void Describe(ComponentType<TestTicker>&) {}

private:
    static Routine Tick(int* ticks)
    {
        while (true)
        {
            ++*ticks;
            co_await NextFrame{};
        }
    }
};

inline void RegisterTestComponents()
{
    ComponentRegistry& registry = ComponentRegistry::Instance();
    RegisterEngineComponents(registry);
    registry.Register<TestHealth>();
    registry.Register<TestBoss>();
    registry.Register<TestMover>();
    registry.Register<TestTicker>();
    registry.Register<TestPath>();
}

inline std::string Fixture(const std::string& name) { return std::string(ZIPRUN_TEST_FIXTURES) + "/" + name; }
} // namespace zr::test
