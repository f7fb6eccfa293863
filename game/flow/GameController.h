// GameController: the level scene's referee. It knows whether the level is being played
// (`IsGame`), reports the level's start, failure and completion to the tracking facade,
// asks the game screen for the win or lose panel and passes the touch controls from the
// game screen to the player rig while the level runs. It decides nothing about movement
// or combat. Every use of the progress store is guarded: a level scene started on its
// own runs without tracking.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace game
{
class GameController final : public zr::Component
{
    ZR_COMPONENT(GameController)
public:
    // The controller of the current level scene; a later one replaces an earlier one.
    static inline zr::Ref<GameController> Instance;

    float BorderY = 30.0f;  // limit of the aim, degrees either way
    float LevelTime = 0.0f; // game time at scene start; at the finish, the time the level took
    bool IsGame = false;    // set by StartGame, cleared by FinishGame only
    int32_t EnemyCount = 0;
    int32_t DestroyableCount = 0;
    int32_t MoneyBagCount = 0;

    void StartGame();
    void GameOver();
    void FinishGame();

    // The unit of a drag: a hundredth of the screen size, so deltas are percent.
    static constexpr float kDragUnit = 0.01f;

    // Touch controls from the game screen; deltas are in `kDragUnit`s of the screen size.
    void StartControl();
    void MoveControl(float deltaX, float deltaY);
    void FinishControl();

    void Awake() override;
    void Start() override;

    static void Describe(zr::ComponentType<GameController>& type);
};
} // namespace game
