// LevelControls: the three touch controls of a level scene, found the way a person finds
// them, by what they do: the start panel is the control whose press calls
// "StartPanelClick", the win panel's button the one that calls "WinButtonClick", the
// lose panel's button the one that calls "LoseButtonClick", and the shop's buttons those
// that call "OpenShop", "CloseShop" and "Buy" + the upgrade. Object names and layout are
// the level designer's; only those method names bind. Read-only: nothing is pressed here.
#pragma once

#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <optional>

namespace zr
{
class GameObject;
class World;
} // namespace zr

namespace game
{
class LevelControls
{
public:
    enum class Control
    {
        Start,
        Win,
        Lose,
        OpenShop,
        CloseShop,
        BuyFireRate, // the buy buttons in kUpgrades order
        BuyDamage,
        BuyBulletSpeed
    };
    static constexpr size_t kControlCount = 8;

    // Finds the controls of the scene now in `world` (shown or not). False when the scene
    // has no start control, so it is not a level; the others may be missing.
    bool Scan(zr::World& world);
    // The scanned scene is still loaded (its start control exists).
    bool Found() const { return controls_[0].alive(); }
    // The control exists and is active in the hierarchy, so it is on screen.
    bool Shown(Control control) const;
    // A screen point whose press the UI routes to the control, from a fresh layout; empty
    // while the control is hidden or covered by other touch receivers.
    std::optional<glm::vec2> TapPoint(zr::World& world, Control control) const;

private:
    std::array<zr::Ref<zr::GameObject>, kControlCount> controls_;
};
} // namespace game
