// Every game component class a scene file may name, by subsystem. A new game component
// is added here, and nowhere else.
#include "game/GameRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/combat/Bullet.h"
#include "game/combat/CloseUpHider.h"
#include "game/combat/DestroyableObject.h"
#include "game/combat/Enemy.h"
#include "game/combat/EnemyHealthbar.h"
#include "game/combat/ExplosiveObject.h"
#include "game/combat/MoneyBag.h"
#include "game/combat/Obstacle.h"
#include "game/combat/Weapon.h"
#include "game/combat/WeaponBox.h"
#include "game/flow/FinishZone.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSettings.h"
#include "game/flow/GameUI.h"
#include "game/flow/GlobalGameManager.h"
#include "game/flow/LevelHint.h"
#include "game/flow/LevelStrip.h"
#include "game/flow/LoseReport.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/SettingsPanel.h"
#include "game/flow/ShopPanel.h"
#include "game/flow/WinMoneyLabel.h"
#include "game/player/CameraControl.h"
#include "game/player/DeathZone.h"
#include "game/player/HandsFit.h"
#include "game/player/JumpElement.h"
#include "game/player/JumpSettings.h"
#include "game/player/ParkourSettings.h"
#include "game/player/PathGuide.h"
#include "game/player/Player.h"
#include "game/player/SlidingTackleElement.h"
#include "game/sdk/AppsFlyerManualInitializer.h"
#include "game/sdk/VornikSDKBehavior.h"
#include "game/tween/ParabolaController.h"

namespace game
{
// Names each game component class to the registry as a template argument, which is what lets a
// scene file ask for one by type. No object is made here and nothing but the type is passed, so
// whatever the registry keeps about a class comes from the class itself. The calls form one flat
// list without conditions, so every build that links this function offers scenes the same set. It
// has to run before a scene that uses these classes is read: the scene fuzz target, for one,
// registers the engine's components, then these, once per process, and only then parses its input.
void RegisterGameComponents(zr::ComponentRegistry& registry)
{
    // Flow.
    registry.Register<GlobalGameManager>();
    registry.Register<GameController>();
    registry.Register<GameUI>();
    registry.Register<FinishZone>();
    registry.Register<GameSettings>();
    registry.Register<SettingsPanel>();
    registry.Register<ShopPanel>();
    registry.Register<PauseMenu>();
    registry.Register<WinMoneyLabel>();
    registry.Register<LevelStrip>();
    registry.Register<LevelHint>();
    registry.Register<LoseReport>();

    // Player, traversal, camera director.
    registry.Register<Player>();
    // A class left out of this list still compiles and can be used from code; what it loses is its
    // place among the types registered here for scene files.
    registry.Register<DeathZone>();
    registry.Register<HandsFit>();
    registry.Register<PathGuide>();
    registry.Register<JumpElement>();
    registry.Register<SlidingTackleElement>();
    registry.Register<JumpSettings>();
    registry.Register<ParkourSettings>();
    registry.Register<CameraControl>();

    // Combat: weapons, targets, pickups.
    registry.Register<Weapon>();
    registry.Register<Bullet>();
    registry.Register<EnemyHealthbar>();
    registry.Register<Enemy>();
    registry.Register<DestroyableObject>();
    registry.Register<ExplosiveObject>();
    registry.Register<MoneyBag>();
    registry.Register<CloseUpHider>();
    registry.Register<Obstacle>();
    registry.Register<WeaponBox>();

    // Tweens.
    registry.Register<ParabolaController>();

    // The publisher SDK layer.
    registry.Register<Vornik::VornikSDKBehavior>();
    // The SDK classes live in namespaces nested inside game, hence the qualified names; they go
    // through the same registry as the gameplay classes.
    registry.Register<Vornik::Internal::AppsFlyerManualInitializer>();
}
} // namespace game
