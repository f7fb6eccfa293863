// GameController: the level session. Invariants: the level start is reported when the
// scene starts (also when a lost level is reloaded), never on the tap; `IsGame` is
// cleared only by FinishGame, so after GameOver the move and finish controls still reach
// the rig, which ignores its frames by itself once dead.
#include "game/flow/GameController.h"

#include "engine/core/FrameClock.h"
#include "game/audio/GameSounds.h"
#include "game/flow/GameSettings.h"
#include "game/flow/GameUI.h"
#include "game/flow/GlobalGameManager.h"
#include "game/player/Player.h"
#include "game/sdk/VornikSDKTracking.h"

namespace game
{
namespace
{
constexpr float kWinPanelDelay = 1.0f;
constexpr float kLosePanelDelay = 2.0f;
} // namespace

void GameController::Awake() { Instance = this; }

void GameController::Start()
{
    LevelTime = zr::Time::GameTime();
    if (GlobalGameManager::Instance)
        VornikSDK::Tracking::TrackLevelStart(GlobalGameManager::Instance->Level, "", "");
}

void GameController::StartGame()
{
    IsGame = true;
    Player::Instance->StartGame();
}

void GameController::GameOver()
{
    if (GlobalGameManager::Instance)
        VornikSDK::Tracking::TrackLevelFail(GlobalGameManager::Instance->Level, "", "");
    game::GameSounds::Play(game::Sound::Lose);
    game::GameSettings::Buzz(game::GameSettings::kHitBuzzMs);
    GameUI::Instance->ShowLosePanelDelay(kLosePanelDelay);
}

void GameController::FinishGame()
{
    IsGame = false;
    LevelTime = zr::Time::GameTime() - LevelTime;
    if (GlobalGameManager::Instance)
        VornikSDK::Tracking::TrackLevelComplete(GlobalGameManager::Instance->Level, "", "");
    game::GameSounds::Play(game::Sound::Win);
    game::GameSettings::Buzz(game::GameSettings::kWinBuzzMs);
    GameUI::Instance->ShowWinPanelDelay(kWinPanelDelay);
}

void GameController::StartControl() { Player::Instance->StartRotatePlayer(); }

void GameController::MoveControl(float deltaX, float deltaY)
{
    if (IsGame)
        Player::Instance->RotatePlayer(deltaX, deltaY);
}

void GameController::FinishControl()
{
    if (IsGame)
        Player::Instance->FinishRotatePlayer();
}

void GameController::Describe(zr::ComponentType<GameController>& type)
{
    type.Field("BorderY", &GameController::BorderY);
    type.Field("EnemyCount", &GameController::EnemyCount);
    type.Field("DestroyableCount", &GameController::DestroyableCount);
    type.Field("MoneyBagCount", &GameController::MoneyBagCount);
    type.Method<&GameController::StartGame>("StartGame");
    type.Method<&GameController::GameOver>("GameOver");
    type.Method<&GameController::FinishGame>("FinishGame");
    type.Method<&GameController::StartControl>("StartControl");
    type.Method<&GameController::FinishControl>("FinishControl");
}
} // namespace game
