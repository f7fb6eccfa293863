// GameUI: the level scene's screen. It shows the level number (the stored progress's, or
// the one in the name of a level scene opened on its own), the money total and the
// progress bar, turns the finger into the level controller's control calls and shows the
// win and lose panels, whose buttons store progress and load the next scene or reload
// this one. One finger: a hold begins on the start panel (the first) or on the touch
// area `_controlCameraPanel`; while it lasts, the drag from where it began, in percent of
// the screen size, goes to GameController::MoveControl every frame. A hold begun on the
// start panel is ended by the release of the primary pointer, since the touch area never
// saw its press; later holds end with the touch area's release.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string_view>

namespace zr
{
class Image;
class Text;
} // namespace zr

namespace game
{
class GameUI final : public zr::Component
{
    ZR_COMPONENT(GameUI)
public:
    // The screen of the current level scene.
    static inline zr::Ref<GameUI> Instance;

    void StartPanelClick();
    void StartHolding();
    void FinishHolding();
    void UpdateProgress(float p);
    void ShowWinPanelDelay(float delay);
    void ShowLosePanelDelay(float delay);
    void ShowWinPanel();
    void ShowLosePanel();
    void WinButtonClick();
    void LoseButtonClick();
    // After `delay` seconds the touch area receives touches (`status` true) or not.
    void ChangeControlStatus(bool status, float delay);
    // The level a scene opened without the boot scene shows: N for "LevelN" (N >= 1), else
    // 0, and the label keeps the scene's own text.
    static int32_t LevelOfScene(std::string_view scene);

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(zr::ComponentType<GameUI>& type);

private:
    void ShowProgressStore();
    void ShowLevel(int32_t level);
    void SlidePanelsIn();
    void SendDrag();

    zr::Ref<zr::Image> _controlCameraPanel;
    zr::Ref<zr::GameObject> _aimPointer;
    zr::Ref<zr::GameObject> _startPanel;
    zr::Ref<zr::Transform> _moneyPanel;
    zr::Ref<zr::Transform> _progressPanel;
    zr::Ref<zr::Image> _progressFiller;
    zr::Ref<zr::Text> _moneyText;
    zr::Ref<zr::Text> _levelText;
    zr::Ref<zr::GameObject> _losePanel;
    zr::Ref<zr::GameObject> _winPanel;
    glm::vec3 _startMousePos{0.0f}; // screen pixels; only x and y are used
    bool _isPlayerHolding = false;
    bool _holdingFromStart = false;
};
} // namespace game
