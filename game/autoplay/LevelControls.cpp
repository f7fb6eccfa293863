// LevelControls: the search walks every object of the world, active or not, once per
// scene. A tap point is one where the UI system itself says a press would reach the
// control (UiSystem::PressTargetAt), so the bot never taps a spot where a press would
// land elsewhere, whatever the routing rule becomes.
#include "game/autoplay/LevelControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/UiSystem.h"

#include <string_view>

namespace game
{
namespace
{
constexpr std::array<std::string_view, LevelControls::kControlCount> kMethods{
    "StartPanelClick", "WinButtonClick", "LoseButtonClick", "OpenShop",
    "CloseShop",       "BuyFireRate",    "BuyDamage",       "BuyBulletSpeed"};
constexpr int kGrid = 5; // tap candidates per side beyond the centre

bool Calls(const zr::GameObject& object, std::string_view method)
{
    for (const zr::Button* button : object.GetComponents<zr::Button>())
        if (button->onClick.method == method)
            return true;
    for (const zr::PointerArea* area : object.GetComponents<zr::PointerArea>())
        if (area->onPress.method == method || area->onRelease.method == method)
            return true;
    return false;
}

void Visit(zr::GameObject& object, std::array<zr::Ref<zr::GameObject>, LevelControls::kControlCount>& found)
{
    for (size_t i = 0; i < kMethods.size(); ++i)
        if (!found[i] && Calls(object, kMethods[i]))
            found[i] = &object;
    for (zr::Transform* child : object.GetTransform().Children())
        Visit(child->GetGameObject(), found);
}

} // namespace

bool LevelControls::Scan(zr::World& world)
{
    controls_ = {};
    for (zr::GameObject* root : world.Roots())
        Visit(*root, controls_);
    return Found();
}

bool LevelControls::Shown(Control control) const
{
    const zr::GameObject* object = controls_[size_t(control)].get();
    return object != nullptr && object->ActiveInHierarchy();
}

std::optional<glm::vec2> LevelControls::TapPoint(zr::World& world, Control control) const
{
    if (!Shown(control))
        return std::nullopt;
    const zr::GameObject& object = *controls_[size_t(control)];
    zr::UiSystem& ui = world.GetSystem<zr::UiSystem>();
    ui.Layout(world); // the UI lays out only on presses: bring it to the present state
    std::optional<zr::UiRect> rect = ui.RectOf(object);
    if (!rect)
        return std::nullopt;
    if (ui.PressTargetAt(rect->Centre()) == &object)
        return rect->Centre();
    for (int row = 0; row < kGrid; ++row)
        for (int column = 0; column < kGrid; ++column)
        {
            glm::vec2 fraction((float(column) + 0.5f) / kGrid, (float(row) + 0.5f) / kGrid);
            glm::vec2 point = rect->min + fraction * rect->Size();
            if (ui.PressTargetAt(point) == &object)
                return point;
        }
    return std::nullopt;
}
} // namespace game
