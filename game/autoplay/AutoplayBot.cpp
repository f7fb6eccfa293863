// AutoplayBot. Invariants: a press comes only while the finger is up and a release only
// while it is down, each in its own frame; the finger stays on the screen; during play
// the pointer's y is the tap's and only x moves.
#include "game/autoplay/AutoplayBot.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/autoplay/detail/AimDrag.h"
#include "game/flow/GameController.h"
#include "game/flow/GlobalGameManager.h"
#include "game/flow/UpgradeShop.h"
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

namespace game
{
using Control = LevelControls::Control;

AutoplayBot::AutoplayBot(zr::World& world, AutoplayGoal goal, glm::ivec2 screen)
    : world_(world), goal_(goal), screen_(screen), position_(glm::vec2(screen) * 0.5f)
{
    ZR_ASSERT(screen.x > 0 && screen.y > 0, "a screen has a size");
}

// Step sets pressed or released in state only on the frame of the change, while position and held
// are written every frame from the bot's own fields.
void AutoplayBot::Poll(const zr::FrameClock&, zr::PointerState& state)
{
    state.screen = screen_;
    // Tested before Step, so no phase acts on controls of a scene that is gone. It is also the
    // only way out of AwaitLoad.
    if (phase_ != Phase::FindLevel && !controls_.Found())
        phase_ = Phase::FindLevel; // the scene was replaced
    Step(state);
    state.position = position_;
    state.held = held_;
}

void AutoplayBot::Step(zr::PointerState& state)
{
    switch (phase_)
    {
    case Phase::FindLevel:
        FindLevel();
        if (phase_ == Phase::Shop)
            Shop(state);
        break;
    case Phase::Shop: Shop(state); break;
    case Phase::TapStart: TapStart(state); break;
    case Phase::Play: Play(state); break;
    case Phase::LetGo:
        Release(state);
        phase_ = Phase::Watch;
        break;
    case Phase::Watch: Watch(state); break;
    case Phase::Lift:
        Release(state);
        phase_ = Phase::AwaitLoad;
        break;
    case Phase::AwaitLoad: break;
    }
}

void AutoplayBot::FindLevel()
{
    if (!controls_.Scan(world_))
        return;
    plan_.Scan(world_);
    closest_ = INFINITY;
    bought_ = false;
    phase_ = Phase::Shop;
}

// One tap per two frames: a press, then its release (a button clicks on the release).
void AutoplayBot::Shop(zr::PointerState& state)
{
    std::optional<Control> next = NextShopTap();
    std::optional<glm::vec2> point = next ? controls_.TapPoint(world_, *next) : std::nullopt;
    if (!point)
    {
        // Nothing to buy, or a control that cannot be tapped: on to the level.
        phase_ = Phase::TapStart;
        TapStart(state);
        return;
    }
    if (held_)
    {
        Release(state);
        return;
    }
    Press(*point, state);
    bought_ = bought_ || (*next != Control::OpenShop && *next != Control::CloseShop);
}

std::optional<Control> AutoplayBot::NextShopTap() const
{
    const bool open = controls_.Shown(Control::CloseShop);
    const GlobalGameManager* progress = GlobalGameManager::Instance.get();
    std::optional<Upgrade> wanted;
    if (goal_.buyUpgrades && !bought_ && progress != nullptr)
        wanted = UpgradeShop::CheapestAffordable(progress->Upgrades, progress->Money);
    if (wanted)
        return open ? Control(int(Control::BuyFireRate) + int(*wanted)) : Control::OpenShop;
    if (open)
        return Control::CloseShop;
    return std::nullopt;
}

void AutoplayBot::TapStart(zr::PointerState& state)
{
    if (held_)
    {
        // The phase stays TapStart, so the release takes this frame and the press comes on a later
        // one.
        Release(state); // a finger still down from the scene before
        return;
    }
    std::optional<glm::vec2> point = controls_.TapPoint(world_, Control::Start);
    // A hidden or covered panel is tried again next frame.
    if (!point)
        return;
    // Tap point and starting yaw are the reference from which Aim turns a wanted yaw into a
    // pointer x.
    holdPoint_ = *point;
    holdYaw_ = Player::Instance ? AimDrag::HoldStartYaw(Player::Instance->GetTransform().EulerAngles().y) : 0.0f;
    Press(*point, state);
    ++levelsStarted_;
    phase_ = goal_.fire ? Phase::Play : Phase::LetGo;
}

void AutoplayBot::Play(zr::PointerState& state)
{
    if (!LevelEnded())
    {
        // Refresh comes first because both calls below measure against the threat positions it
        // reads.
        plan_.Refresh();
        NoteApproach();
        Aim();
        return;
    }
    // Lifting here leaves the finger up for Watch, whose Press asserts that.
    Release(state);
    phase_ = Phase::Watch;
}

// Win is looked at first. If the goal taps neither shown panel, the bot waits here until the scene
// is replaced.
void AutoplayBot::Watch(zr::PointerState& state)
{
    std::optional<glm::vec2> point;
    if (goal_.tapWinButton && controls_.Shown(Control::Win))
        point = controls_.TapPoint(world_, Control::Win);
    else if (goal_.tapLoseButton && controls_.Shown(Control::Lose))
        point = controls_.TapPoint(world_, Control::Lose);
    if (!point)
        return;
    Press(*point, state);
    phase_ = Phase::Lift;
}

void AutoplayBot::Aim()
{
    const Player* rig = Player::Instance.get();
    if (rig == nullptr)
        return;
    const GameController* controller = GameController::Instance.get();
    // The sign of BorderY is dropped: -45 gives 45, which TargetYaw narrows to 44 either side.
    // With no controller the limit is 0 and the aim is straight ahead.
    float limit = controller != nullptr ? std::abs(controller->BorderY) : 0.0f;
    float yaw = plan_.TargetYaw(rig->GetTransform().Position(), limit);
    position_ = {AimDrag::PointerX(holdPoint_.x, holdYaw_, yaw, screen_.x), holdPoint_.y};
}

// Only while the level runs and the rig lives: a dead rig's position says nothing.
void AutoplayBot::NoteApproach()
{
    const Player* rig = Player::Instance.get();
    const GameController* controller = GameController::Instance.get();
    if (rig == nullptr || controller == nullptr || !controller->IsGame || !rig->IsAlive())
        return;
    // A running minimum, reset to infinity by FindLevel: distances 9, 4, 6 leave 4.
    closest_ = std::min(closest_, plan_.Threats().ClosestDistance(rig->GetTransform().Position()));
}

bool AutoplayBot::LevelEnded() const { return controls_.Shown(Control::Win) || controls_.Shown(Control::Lose); }

void AutoplayBot::Press(glm::vec2 at, zr::PointerState& state)
{
    ZR_ASSERT(!held_, "the bot presses only with the finger up");
    position_ = at;
    held_ = true;
    state.pressed = true;
}

void AutoplayBot::Release(zr::PointerState& state)
{
    ZR_ASSERT(held_, "the bot releases only a held finger");
    held_ = false;
    state.released = true;
}
} // namespace game
