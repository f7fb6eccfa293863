// GameUI: labels, panels and the one-finger controls of a level.
// Invariants: a hold is in progress exactly between StartHolding and FinishHolding;
// every frame of a hold sends the drag measured from where that hold began (not from the
// previous frame); a hold begun on the start panel always ends with the next release of
// the primary pointer. The win button is the only writer of the stored progress.
#include "game/flow/GameUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSounds.h"
#include "game/flow/GameController.h"
#include "game/flow/GlobalGameManager.h"
#include "game/tween/LerpFunctions.h"

#include <charconv>
#include <string>

namespace game
{
namespace
{
constexpr glm::vec3 kMoneySlide{500.0f, 0.0f, 0.0f};     // from the right
constexpr glm::vec3 kProgressSlide{0.0f, 1000.0f, 0.0f}; // from above
constexpr float kSlideTime = 1.0f;
constexpr std::string_view kLevelScenePrefix = "Level"; // the shipped level scenes: Level1, Level2, ...
} // namespace

void GameUI::Awake() { Instance = this; }

void GameUI::Start()
{
    if (GlobalGameManager::Instance)
    {
        ShowProgressStore();
        SlidePanelsIn();
    }
    else if (const int32_t level = LevelOfScene(GetWorld().ActiveSceneName()); level > 0)
        ShowLevel(level); // a level scene opened on its own: the number its name gives
    _progressFiller->SetFillAmount(0.0f);
}

int32_t GameUI::LevelOfScene(std::string_view scene)
{
    if (!scene.starts_with(kLevelScenePrefix))
        return 0;
    const std::string_view digits = scene.substr(kLevelScenePrefix.size());
    int32_t level = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    const bool whole = error == std::errc() && end == digits.data() + digits.size();
    return whole && level > 0 ? level : 0;
}

void GameUI::ShowProgressStore()
{
    const GlobalGameManager& store = *GlobalGameManager::Instance;
    ShowLevel(store.Level);
    _moneyText->SetText(zr::NumberFormat::Integer(store.Money));
}

void GameUI::ShowLevel(int32_t number)
{
    std::string caption = "Level " + zr::NumberFormat::Integer(number);
    _levelText->SetText(caption);
    zr::Transform& level = _levelText->GetTransform();
    zr::Text* second = level.ChildCount() > 0 ? level.GetChild(0).GetGameObject().GetComponent<zr::Text>() : nullptr;
    if (second != nullptr)
        second->SetText(caption);
    else
        zr::Log::Warning("GameUI: the level text " + level.Path() + " has no first child with a Text");
}

// Both panels jump off-screen and slide back to where the scene placed them.
void GameUI::SlidePanelsIn()
{
    glm::vec3 money = _moneyPanel->LocalPosition() + kMoneySlide;
    _moneyPanel->SetLocalPosition(money);
    glm::vec3 progress = _progressPanel->LocalPosition() + kProgressSlide;
    _progressPanel->SetLocalPosition(progress);
    StartRoutine(LerpFunctions::LocalLinearMovement(_moneyPanel, money - kMoneySlide, kSlideTime));
    StartRoutine(LerpFunctions::LocalLinearMovement(_progressPanel, progress - kProgressSlide, kSlideTime));
}

void GameUI::StartPanelClick()
{
    game::GameSounds::Play(game::Sound::UiTap);
    _startPanel->SetActive(false);
    _aimPointer->SetActive(true);
    GameController::Instance->StartGame();
    StartHolding();
    _holdingFromStart = true;
}

void GameUI::StartHolding()
{
    GameController::Instance->StartControl();
    _startMousePos = glm::vec3(zr::Input::PointerPosition(), 0.0f);
    _isPlayerHolding = true;
}

void GameUI::FinishHolding()
{
    _isPlayerHolding = false;
    GameController::Instance->FinishControl();
}

void GameUI::Update()
{
    if (_isPlayerHolding && GetWorld().Covered())
    {
        FinishHolding(); // as a phone cancels the touch under an ad: the rig stops firing
        _holdingFromStart = false;
    }
    if (!_isPlayerHolding || GetWorld().Paused())
        return; // paused, the level hears no drag
    SendDrag();
    if (zr::Input::PointerReleased() && _holdingFromStart)
    {
        FinishHolding();
        _holdingFromStart = false;
    }
}

void GameUI::SendDrag()
{
    glm::vec2 pointer = zr::Input::PointerPosition();
    float deltaX = (pointer.x - _startMousePos.x) / (float(zr::Screen::Width()) * GameController::kDragUnit);
    float deltaY = (pointer.y - _startMousePos.y) / (float(zr::Screen::Height()) * GameController::kDragUnit);
    GameController::Instance->MoveControl(deltaX, deltaY);
}

void GameUI::UpdateProgress(float p) { _progressFiller->SetFillAmount(p); }

void GameUI::ShowWinPanelDelay(float delay)
{
    _aimPointer->SetActive(false);
    Invoke("ShowWinPanel", delay);
}

void GameUI::ShowLosePanelDelay(float delay)
{
    _aimPointer->SetActive(false);
    Invoke("ShowLosePanel", delay);
}

void GameUI::ShowWinPanel() { _winPanel->SetActive(true); }

void GameUI::ShowLosePanel() { _losePanel->SetActive(true); }

void GameUI::WinButtonClick()
{
    game::GameSounds::Play(game::Sound::UiTap);
    if (!GlobalGameManager::Instance)
    {
        // Opened without the boot scene there is no progress to advance or store; the
        // button plays the level again rather than doing nothing.
        zr::Log::Warning("GameUI: no progress store; the win button reloads this level");
        LoseButtonClick();
        return;
    }
    GlobalGameManager& store = *GlobalGameManager::Instance;
    store.StoreWin();
    store.LoadNextScene();
}

void GameUI::LoseButtonClick()
{
    game::GameSounds::Play(game::Sound::UiTap);
    zr::SceneManager::LoadScene(zr::SceneManager::ActiveSceneName());
}

void GameUI::ChangeControlStatus(bool status, float delay)
{
    StartRoutine(LerpFunctions::ChangeRaycastImage(_controlCameraPanel, status, delay));
}

void GameUI::Describe(zr::ComponentType<GameUI>& type)
{
    type.Field("_controlCameraPanel", &GameUI::_controlCameraPanel);
    type.Field("_aimPointer", &GameUI::_aimPointer);
    type.Field("_startPanel", &GameUI::_startPanel);
    type.Field("_moneyPanel", &GameUI::_moneyPanel);
    type.Field("_progressPanel", &GameUI::_progressPanel);
    type.Field("_progressFiller", &GameUI::_progressFiller);
    type.Field("_moneyText", &GameUI::_moneyText);
    type.Field("_levelText", &GameUI::_levelText);
    type.Field("_losePanel", &GameUI::_losePanel);
    type.Field("_winPanel", &GameUI::_winPanel);
    type.Method<&GameUI::StartPanelClick>("StartPanelClick");
    type.Method<&GameUI::StartHolding>("StartHolding");
    type.Method<&GameUI::FinishHolding>("FinishHolding");
    type.Method<&GameUI::ShowWinPanel>("ShowWinPanel");
    type.Method<&GameUI::ShowLosePanel>("ShowLosePanel");
    type.Method<&GameUI::WinButtonClick>("WinButtonClick");
    type.Method<&GameUI::LoseButtonClick>("LoseButtonClick");
}
} // namespace game
