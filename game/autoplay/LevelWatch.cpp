// LevelWatch: each end is recorded once, at the first frame it is seen; later frames
// change only the counters and the progress values.
#include "game/autoplay/LevelWatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/flow/GameController.h"
#include "game/flow/GlobalGameManager.h"
#include "game/player/Player.h"

namespace game
{
using Control = LevelControls::Control;

std::string_view LevelOutcomeName(LevelOutcome outcome)
{
    switch (outcome)
    {
    case LevelOutcome::Won: return "won";
    case LevelOutcome::Lost: return "lost";
    case LevelOutcome::Running: break;
    }
    return "running";
}

void LevelWatch::Sample()
{
    // Read before the bound check because Bind copies after_ into before_ as the level's starting
    // progress.
    after_ = ReadProgress();
    if (!bound_)
    {
        if (GameController* controller = GameController::Instance.get())
            Bind(*controller);
        return;
    }
    // Once this reference is empty, the counters, end and panel results keep their last values,
    // while after_ still follows the store.
    if (const GameController* controller = controller_.get())
        ReadLevel(*controller, world_.Clock().time);
}

// The first frame of the level: the scene has just loaded and nothing has started yet.
void LevelWatch::Bind(GameController& controller)
{
    bound_ = true;
    controller_ = &controller;
    controls_.Scan(world_);
    scene_ = world_.ActiveSceneName();
    startTime_ = world_.Clock().time;
    before_ = after_;
    ReadLevel(controller, world_.Clock().time);
}

void LevelWatch::ReadLevel(const GameController& controller, double time)
{
    enemyCount_ = controller.EnemyCount;
    destroyableCount_ = controller.DestroyableCount;
    moneyBagCount_ = controller.MoneyBagCount;
    ReadEnd(controller, time);
    ReadPanels(time);
}

void LevelWatch::ReadEnd(const GameController& controller, double time)
{
    const Player* rig = Player::Instance.get();
    // wasPlaying_ holds IsGame from the previous sample, so a level that has not started is not
    // taken for a finished one: IsGame read as false, true, false sets endTime_ at the third
    // sample.
    if (!endTime_ && wasPlaying_)
    {
        bool finished = !controller.IsGame;
        bool died = rig != nullptr && !rig->IsAlive();
        if (finished || died)
            endTime_ = time;
        if (died && rig->Death())
            death_ = *rig->Death();
    }
    // Must come after the test above: updated first, it would be false whenever IsGame is, and a
    // finish without a death would go unnoticed.
    wasPlaying_ = controller.IsGame;
}

void LevelWatch::ReadPanels(double time)
{
    // The first panel seen settles the outcome and panelTime_; if both show in that sample, the
    // win counts.
    if (outcome_ != LevelOutcome::Running)
        return;
    if (controls_.Shown(Control::Win))
        outcome_ = LevelOutcome::Won;
    else if (controls_.Shown(Control::Lose))
        outcome_ = LevelOutcome::Lost;
    else
        return;
    panelTime_ = time;
}

// Empty while no GlobalGameManager instance exists, so missing progress stays distinct from zero
// money.
std::optional<LevelProgress> LevelWatch::ReadProgress()
{
    const GlobalGameManager* store = GlobalGameManager::Instance.get();
    if (store == nullptr)
        return std::nullopt;
    return LevelProgress{store->Level, store->Money, store->Upgrades};
}
} // namespace game
