// AutoplayBot: plays levels through the pointer, the way a person does: it presses, drags
// and releases in screen pixels and never calls game code. It reads the world only to
// decide: where the start panel and the win and lose buttons are (LevelControls), where
// the rig and the threats stand (ThreatScan), and the level's aim limit.
//
// Before a level, when the goal says to shop and the money total pays for an upgrade, it
// opens the start screen's shop, buys the cheapest upgrade it can afford (one per start
// screen) and closes the shop, a tap each; with nothing to buy it taps the start panel
// in the same frame as before, so a run without purchases plays as it always did.
// In a level it taps the start panel and, when the goal says to fire, keeps that finger
// down for the whole level: holding fires, and the drag from the tap point aims where
// AimPlan says (at what it shoots, or along the lane it steers into, since the rig walks
// along its aim). Once the win or lose panel shows it lifts the finger and, if the goal
// asks, taps that panel's button, then waits for the next scene. Every choice is a
// function of the world's state, so a run is reproducible from the World's seed. While a
// level is played it notes the closest the rig came to a live threat, for reports.
#pragma once

#include "engine/core/Input.h"
#include "game/autoplay/LevelControls.h"

#include "game/autoplay/AimPlan.h"

#include <cmath>
#include <optional>

namespace zr
{
class World;
}

namespace game
{
struct AutoplayGoal
{
    bool fire = true;           // hold from the start tap on; false: tap the start panel and let go
    bool tapWinButton = false;  // after a win, tap the win panel's button (on to the next level)
    bool tapLoseButton = false; // after a loss, tap the lose panel's button (the level again)
    bool buyUpgrades = true;    // before a level, buy the cheapest upgrade the money pays for
};

class AutoplayBot final : public zr::PointerSource
{
public:
    explicit AutoplayBot(zr::World& world, AutoplayGoal goal = {},
                         glm::ivec2 screen = zr::PointerState::kDefaultScreen);

    void Poll(const zr::FrameClock& clock, zr::PointerState& state) override;

    bool Held() const { return held_; }
    glm::vec2 Position() const { return position_; }
    // Start panels tapped so far.
    int LevelsStarted() const { return levelsStarted_; }
    // The least ground distance between the rig and a live threat while the level now
    // (or last) played was running; infinite before any.
    float ClosestApproach() const { return closest_; }
    const game::AimPlan& Plan() const { return plan_; }

private:
    enum class Phase
    {
        FindLevel, // no level scene yet
        Shop,      // on the start screen: open the shop, buy, close it
        TapStart,  // waiting for the start panel to be tappable
        Play,      // holding, aiming, firing
        LetGo,     // lift the start tap (goal without firing)
        Watch,     // finger up, waiting for a panel the goal taps
        Lift,      // lift a button tap
        AwaitLoad  // button tapped: the scene is about to change
    };

    void Step(zr::PointerState& state);
    void FindLevel();
    void Shop(zr::PointerState& state);
    // The shop control to tap next, or empty when shopping is over.
    std::optional<LevelControls::Control> NextShopTap() const;
    void TapStart(zr::PointerState& state);
    void Play(zr::PointerState& state);
    void Watch(zr::PointerState& state);
    void Aim();
    void NoteApproach();
    bool LevelEnded() const;
    void Press(glm::vec2 at, zr::PointerState& state);
    void Release(zr::PointerState& state);

    zr::World& world_;
    AutoplayGoal goal_;
    glm::ivec2 screen_;
    LevelControls controls_;
    game::AimPlan plan_;
    Phase phase_ = Phase::FindLevel;
    glm::vec2 position_;
    glm::vec2 holdPoint_{0.0f};
    float holdYaw_ = 0.0f;
    bool held_ = false;
    bool bought_ = false; // an upgrade was bought on this start screen
    int levelsStarted_ = 0;
    float closest_ = INFINITY;
};
} // namespace game
