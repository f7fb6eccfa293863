// PauseMenu: the pause of a level. During play a small button pauses, and so does the
// app going to the background (window unfocused or minimised, page hidden); the back key
// (Escape) pauses at any time in a level instead of quitting at once. Paused, the World's clock stands, physics and
// routines hold, the panel covers the screen so no tap reaches the level, and the level screen stops sending the drag.
// The panel's buttons resume or quit the app; the back key on the panel quits. A scene that unloads while paused leaves
// the World running again.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

namespace game
{
class PauseMenu final : public zr::Component
{
    ZR_COMPONENT(PauseMenu)
public:
    static inline zr::Ref<PauseMenu> Instance;

    void Pause();
    void Resume();
    void Quit();
    bool Paused() const { return _paused; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(zr::ComponentType<PauseMenu>& type);

private:
    static bool InPlay();

    zr::Ref<zr::GameObject> _pauseButton;
    zr::Ref<zr::GameObject> _pausePanel;
    bool _paused = false;
};
} // namespace game
