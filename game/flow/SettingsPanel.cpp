/*
 * Opens and closes the settings panel and flips the two choices kept in GameSettings. The panel
 * holds no copy of them: Open and both toggles end in ShowChoices or pass through it, which reads
 * the settings again and rewrites both captions.
 */
#include "game/flow/SettingsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSounds.h"
#include "game/flow/GameSettings.h"

#include <string>

namespace game
{
namespace
{
// Caption("SOUND", true) gives "SOUND: ON".
std::string Caption(const char* what, bool on) { return std::string(what) + (on ? ": ON" : ": OFF"); }
} // namespace

void SettingsPanel::Open()
{
    GameSounds::Play(Sound::UiTap);
    // Captions are written before the panel shows, so it never appears with old text.
    ShowChoices();
    _panel->SetActive(true);
}

void SettingsPanel::Close()
{
    GameSounds::Play(Sound::UiTap);
    _panel->SetActive(false);
}

void SettingsPanel::ToggleSound()
{
    if (GameSettings::Instance)
        GameSettings::Instance->SetSound(!GameSettings::Instance->Sound());
    GameSounds::Play(Sound::UiTap); // after the switch: heard only when sound is now on
    ShowChoices();
}

void SettingsPanel::ToggleVibrate()
{
    // Unlike in ToggleSound, the order is free here: this switch does not touch sound.
    GameSounds::Play(Sound::UiTap);
    if (GameSettings::Instance)
    {
        GameSettings::Instance->SetVibrate(!GameSettings::Instance->Vibrate());
        GameSettings::Buzz(GameSettings::kWinBuzzMs); // a taste of it when turned on
    }
    ShowChoices();
}

void SettingsPanel::ShowChoices()
{
    // Without settings the left side is already true, so the empty reference is not followed and
    // both captions read ON.
    const bool sound = !GameSettings::Instance || GameSettings::Instance->Sound();
    const bool vibrate = !GameSettings::Instance || GameSettings::Instance->Vibrate();
    _soundCaption->SetText(Caption("SOUND", sound));
    _vibrateCaption->SetText(Caption("VIBRATION", vibrate));
}

void SettingsPanel::Describe(zr::ComponentType<SettingsPanel>& type)
{
    type.Field("_panel", &SettingsPanel::_panel);
    type.Field("_soundCaption", &SettingsPanel::_soundCaption);
    type.Field("_vibrateCaption", &SettingsPanel::_vibrateCaption);
    type.Method<&SettingsPanel::Open>("Open");
    type.Method<&SettingsPanel::Close>("Close");
    type.Method<&SettingsPanel::ToggleSound>("ToggleSound");
    type.Method<&SettingsPanel::ToggleVibrate>("ToggleVibrate");
}
} // namespace game
