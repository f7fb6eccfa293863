// A level run for the rig's contacts: the shipped rig, canvas and finish zone (its zip
// line shortened to UpTime 0.5 and LineTime 2, the trigger at z 60) with the shipped
// level objects parked off the track at x 20, where the walking rig never meets them.
// A case touches an object by moving it onto the rig: the next physics step reports the
// trigger entry as walking into it would. The frame is 1/64 s unless a case asks for
// another, so that times add up exactly. With the progress store, a GlobalGameManager (left disabled, so it loads no
// scene) counts money and has the level reports kept.
#pragma once

#include "tests/game/flow/LevelTestRun.h"

#include "engine/core/ProblemList.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TemplateLibrary.h"

#include <cmath>
#include <functional>
#include <string>

namespace game
{
namespace contacttest
{
constexpr float kFrame = 1.0f / 64.0f;

inline std::string SceneText(bool progressStore)
{
    std::string progress =
        progressStore ? R"({"name": "Progress", "components": [{"type": "GlobalGameManager", "enabled": false}]},)"
                      : "";
    return R"({"objects": [)" + progress + R"(
      {"name": "GameController", "components": [{"type": "GameController", "BorderY": 30}]},
      {"template": "@GameCanvas", "name": "GameCanvas"},
      {"template": "@Rig", "name": "Rig"},
      {"template": "@FinishZone", "name": "FinishZone", "position": [0, 0, 60],
       "override": {"FinishZone": {"UpTime": 0.5, "LineTime": 2}}},
      {"template": "@Enemy", "name": "Enemy1", "position": [20, 0, 0], "override": {"Enemy": {"_health": 3}}},
      {"template": "@Enemy", "name": "Enemy2", "position": [20, 0, 5], "override": {"Enemy": {"_health": 3}}},
      {"template": "@Destroyable", "name": "Block", "position": [20, 0, 10]},
      {"template": "@DeathHazard", "name": "Hazard", "position": [20, 0, 15]},
      {"template": "@Money", "name": "Coin", "position": [20, 1, 20]},
      {"template": "@JumpTrigger", "name": "Jump", "position": [20, 0, 25]},
      {"template": "@SlideTrigger", "name": "Slide1", "position": [20, 0, 30],
       "override": {"SlidingTackleElement": {"TackleTime": 1, "TackleHeight": 0.5}}},
      {"template": "@SlideTrigger", "name": "Slide2", "position": [20, 0, 35],
       "override": {"SlidingTackleElement": {"TackleTime": 1, "TackleHeight": 0.5}}},
      {"template": "@SlideTrigger", "name": "Slide3", "position": [20, 0, 40],
       "override": {"SlidingTackleElement": {"TackleTime": 1, "TackleHeight": 0.5}}},
      {"template": "@WeaponBoxUZI", "name": "Box", "position": [20, 1, 45]},
      {"template": "@DoubleShotBonus", "name": "Double1", "position": [20, 1, 50]},
      {"template": "@DoubleShotBonus", "name": "Double2", "position": [22, 1, 50]},
      {"template": "@TripleBulletBonus", "name": "Triple1", "position": [20, 1, 55]},
      {"template": "@TripleBulletBonus", "name": "Triple2", "position": [22, 1, 55]},
      {"template": "@DoubleDamageBonus", "name": "Damage", "position": [20, 1, 60]},
      {"template": "@DestroyCell", "name": "Cell", "position": [20, 1, 65]}
    ]})";
}

class ContactRun
{
public:
    explicit ContactRun(bool progressStore = true, uint32_t seed = 1, float frame = kFrame, bool headless = true)
        : run(frame, seed, {}, headless)
    {
        library_ = zr::TemplateLibrary::Create(ZIPRUN_ASSET_DIR);
        zr::ProblemList problems;
        auto scene = zr::SceneFile::FromText(SceneText(progressStore), "contact scene", library_, problems);
        if (!scene)
            throw std::runtime_error(problems.Text());
        scene->Build(run.World());
        run.Step(); // the scene starts
    }

    // The level is played from the tap on; with `hold` the finger stays down and fires.
    void Play(bool hold = false)
    {
        if (hold)
            run.PressStart();
        else
            run.Controller().StartGame();
    }

    // Moves the object onto the rig and steps the frame in which the entry is reported.
    void Touch(const std::string& path)
    {
        run.Object(path).GetTransform().SetPosition(run.RigTransform().Position() + glm::vec3(0.0f, 0.5f, 0.0f));
        run.Step();
        touchedAt_ = Now();
    }

    double Now() { return run.World().Clock().time; }
    // Seconds since the frame of the last touch.
    double SinceTouch() { return Now() - touchedAt_; }
    // Steps until `seconds` have passed since the last touch.
    void StepToAfterTouch(double seconds) { StepUntil(touchedAt_ + seconds); }
    // Steps until the game clock reads `time`.
    void StepUntil(double time)
    {
        while (Now() < time - 1e-9)
            run.Step();
    }

    Player& Rig() { return run.Rig(); }
    bool Active(const std::string& path) { return run.Object(path).ActiveSelf(); }
    template <class T>
    T& Get(const std::string& path)
    {
        T* component = run.Object(path).GetComponent<T>();
        if (component == nullptr)
            throw std::runtime_error("no " + std::string(T::kTypeName) + " on " + path);
        return *component;
    }

    leveltest::LevelRun run;

private:
    std::shared_ptr<zr::TemplateLibrary> library_;
    double touchedAt_ = 0.0;
};
} // namespace contacttest
} // namespace game
