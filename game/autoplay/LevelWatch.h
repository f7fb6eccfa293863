// LevelWatch: what happened in the first level scene of a run, read from the world after
// each frame, for reports. It calls no game code; it reads:
//   - the outcome from the panels a person sees: won once the win panel's button is on
//     screen, lost once the lose panel's is (LevelControls), with the game time of the
//     frame in which it appeared;
//   - the counters from the public fields of GameController::Instance, and the level
//     number, money total and the shop's tiers from those of GlobalGameManager::Instance
//     (absent when the
//     level was started without the boot scene);
//   - the end of play: the finish is the frame in which GameController::IsGame went from
//     set to clear (only the finish clears it); a death (which leaves IsGame set) is the
//     first frame in which the rig reads as no longer alive, and the rig's record of
//     that death (cause, killer, share of the course) is kept.
// The watch binds to the first scene with a level controller and ignores later scenes,
// except that the progress values keep following the persistent progress store.
#pragma once

#include "engine/core/Ref.h"
#include "game/autoplay/LevelControls.h"
#include "game/flow/Upgrade.h"
#include "game/player/Player.h"
#include "game/player/States.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zr
{
class World;
}

namespace game
{
class GameController;

enum class LevelOutcome
{
    Running,
    Won,
    Lost
};

std::string_view LevelOutcomeName(LevelOutcome outcome); // "running", "won", "lost"

struct LevelProgress
{
    int32_t level = 0;
    int32_t money = 0;
    UpgradeTiers upgrades; // the shop's tiers owned
};

class LevelWatch
{
public:
    explicit LevelWatch(zr::World& world) : world_(world) {}

    // Reads the world; call after every frame.
    void Sample();

    bool Bound() const { return bound_; }
    // The level's scene has been replaced since the watch bound to it.
    bool SceneGone() const { return bound_ && !controller_; }
    double StartTime() const { return startTime_; } // game time of the level's first frame
    const std::string& SceneName() const { return scene_; }
    LevelOutcome Outcome() const { return outcome_; }
    bool Ended() const { return outcome_ != LevelOutcome::Running; }
    std::optional<double> EndTime() const { return endTime_; }      // finish or death
    std::optional<double> PanelTime() const { return panelTime_; }  // win or lose panel shown
    const std::optional<RigDeath>& Death() const { return death_; } // once the rig died
    int32_t EnemyCount() const { return enemyCount_; }
    int32_t DestroyableCount() const { return destroyableCount_; }
    int32_t MoneyBagCount() const { return moneyBagCount_; }
    std::optional<LevelProgress> ProgressBefore() const { return before_; }
    std::optional<LevelProgress> ProgressAfter() const { return after_; }

private:
    void Bind(GameController& controller);
    void ReadLevel(const GameController& controller, double time);
    void ReadEnd(const GameController& controller, double time);
    void ReadPanels(double time);
    static std::optional<LevelProgress> ReadProgress();

    zr::World& world_;
    bool bound_ = false;
    zr::Ref<GameController> controller_;
    LevelControls controls_;
    std::string scene_;
    double startTime_ = 0.0;
    LevelOutcome outcome_ = LevelOutcome::Running;
    std::optional<double> endTime_;
    std::optional<double> panelTime_;
    std::optional<RigDeath> death_;
    int32_t enemyCount_ = 0;
    int32_t destroyableCount_ = 0;
    int32_t moneyBagCount_ = 0;
    std::optional<LevelProgress> before_;
    std::optional<LevelProgress> after_;

    // The previous frame, for the end of play.
    bool wasPlaying_ = false;
};
} // namespace game
