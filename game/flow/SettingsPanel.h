// SettingsPanel: the start screen's settings. A small button opens the panel; its two
// toggles flip sound and vibration in GameSettings (which stores them at once) and show
// the choice on their captions; a close button hides the panel. Without a settings
// component (a level opened on its own) the captions show the defaults and the toggles
// do nothing.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

namespace zr
{
class Text;
}

namespace game
{
class SettingsPanel final : public zr::Component
{
    ZR_COMPONENT(SettingsPanel)
public:
    void Open();
    void Close();
    void ToggleSound();
    void ToggleVibrate();

    static void Describe(zr::ComponentType<SettingsPanel>& type);

private:
    void ShowChoices();

    zr::Ref<zr::GameObject> _panel;
    zr::Ref<zr::Text> _soundCaption;
    zr::Ref<zr::Text> _vibrateCaption;
};
} // namespace game
