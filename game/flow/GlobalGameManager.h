// GlobalGameManager: the player's progress for the whole run of the app, the level being
// played and the money total. Created once in the boot scene, it writes the first-run
// defaults, starts the analytics service, reads "Level" and "Money" once and survives
// every later scene load; when the boot scene starts it loads the scene of the current
// level. Levels play `_sceneNames` in order and start again after the last one, while
// `Level` keeps counting; `_finaleScenes` names the scenes among them that end with a
// finale, for screens that show the levels ahead. After creation the in-memory values
// are the truth: the store is written again only when a won level is confirmed
// (GameUI::WinButtonClick) or an upgrade is bought (BuyUpgrade, which writes "Money" and
// the upgrade's tier together).
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "game/flow/Upgrade.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game
{
class GlobalGameManager final : public zr::Component
{
    ZR_COMPONENT(GlobalGameManager)
public:
    // The one progress store, or empty (a level scene started on its own).
    static inline zr::Ref<GlobalGameManager> Instance;

    int32_t Level = 1;
    int32_t Money = 0;
    bool Vibrate = true;
    // The shop's tiers, read at creation like the progress; changed only by BuyUpgrade.
    UpgradeTiers Upgrades;

    // Loads the level scene that belongs to `Level`, replacing the current scene.
    void LoadNextScene();
    // Advances `Level` by one and stores "Level" and "Money" together (a confirmed win).
    void StoreWin();
    // Buys the next tier of `kind` with `Money` (UpgradeShop::Buy): true when it was
    // affordable and stored; then `Money` and `Upgrades` hold the new values.
    bool BuyUpgrade(Upgrade kind);
    // value + 1, held at the largest 32-bit value: a count never wraps negative.
    static int32_t Increment(int32_t value);
    // Index into `_sceneNames` of the scene for `level`: (level - 1) mod n.
    static size_t SceneIndex(int32_t level, size_t sceneCount);
    // Whether the scene that `level` plays ends with a finale (it is in `_finaleScenes`).
    bool IsFinale(int32_t level) const;

    void Awake() override;
    void Start() override;

    static void Describe(zr::ComponentType<GlobalGameManager>& type);

private:
    void WriteFirstRunDefaults();
    void ReadStoredProgress();

    std::vector<std::string> _sceneNames;
    std::vector<std::string> _finaleScenes; // those of `_sceneNames` that end with a finale
};
} // namespace game
