/*
 * Drives the pause from two sides: Update polls the back key and window focus, while the scene
 * reaches Pause, Resume and Quit through the names registered in Describe. `_paused` is the shared
 * state: Pause and Resume change it together with the World's pause and the panel, and return
 * early when nothing would change.
 */
#include "game/flow/PauseMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "game/audio/GameSounds.h"
#include "game/flow/GameController.h"
#include "game/flow/GameUI.h"
#include "game/player/Player.h"

namespace game
{
void PauseMenu::Awake() { Instance = this; }

bool PauseMenu::InPlay()
{
    return GameController::Instance && GameController::Instance->IsGame && Player::Instance &&
           Player::Instance->IsAlive();
}

void PauseMenu::Update()
{
    if (_paused)
    {
        if (zr::Input::TakeBack())
            Quit();
        return;
    }
    // Recomputed each unpaused frame, so the button also returns here after Resume, which does not
    // show it itself.
    const bool inPlay = InPlay();
    _pauseButton->SetActive(inPlay);
    // Losing focus counts only in play; the back key needs no such condition.
    if (zr::Input::TakeBack() || (inPlay && zr::Input::FocusLost()))
        Pause();
}

void PauseMenu::Pause()
{
    if (_paused)
        return;
    _paused = true;
    GameSounds::Play(Sound::UiTap);
    if (GameUI::Instance)
        GameUI::Instance->FinishHolding(); // the rig stops firing; a new hold begins after
    GetWorld().SetPaused(true);
    _pauseButton->SetActive(false);
    _pausePanel->SetActive(true);
}

void PauseMenu::Resume()
{
    if (!_paused)
        return;
    _paused = false;
    GameSounds::Play(Sound::UiTap);
    _pausePanel->SetActive(false);
    GetWorld().SetPaused(false);
}

void PauseMenu::Quit()
{
    GameSounds::Play(Sound::UiTap);
    GetWorld().RequestQuit();
}

void PauseMenu::OnDestroy()
{
    // Lifts only a pause this menu set itself.
    if (_paused)
        GetWorld().SetPaused(false);
}

void PauseMenu::Describe(zr::ComponentType<PauseMenu>& type)
{
    type.Field("_pauseButton", &PauseMenu::_pauseButton);
    type.Field("_pausePanel", &PauseMenu::_pausePanel);
    type.Method<&PauseMenu::Pause>("Pause");
    type.Method<&PauseMenu::Resume>("Resume");
    type.Method<&PauseMenu::Quit>("Quit");
}
} // namespace game
