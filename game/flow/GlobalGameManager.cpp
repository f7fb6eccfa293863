// GlobalGameManager: first-run defaults, stored progress and the scene order.
// Invariants: the first run is decided only by the presence of "Level"; the analytics
// service is started after the defaults and before the stored values are read; a
// second store never replaces `Instance`; the scene index always lies in
// 0 … n − 1, so no stored or computed level can index outside `_sceneNames`; "Level"
// and "Money" hold at the largest 32-bit value instead of wrapping.
#include "game/flow/GlobalGameManager.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/UpgradeShop.h"
#include "services/OutsideServices.h"

#include <algorithm>
#include <limits>

namespace game
{
namespace
{
constexpr const char* kMoneyKey = "Money";
constexpr const char* kLevelKey = "Level";
constexpr const char* kVibrateKey = "Vibrate";
constexpr const char* kSoundKey = "Sound";
} // namespace

void GlobalGameManager::Awake()
{
    if (!Instance)
        Instance = this;
    WriteFirstRunDefaults();
    services::OutsideServices::Current().GetAnalytics().Initialize();
    ReadStoredProgress();
    GetWorld().DontDestroyOnLoad(GetGameObject());
}

void GlobalGameManager::Start() { LoadNextScene(); }

void GlobalGameManager::WriteFirstRunDefaults()
{
    zr::KeyValueStore& store = GetWorld().Store();
    if (store.Has(kLevelKey))
        return;
    // One whole: "Level" marks the first run as over only together with the rest.
    store.SetAll({{kMoneyKey, 0}, {kLevelKey, 1}, {kVibrateKey, 1}, {kSoundKey, 1}});
}

void GlobalGameManager::StoreWin()
{
    Level = Increment(Level);
    // "Level" then "Money" as one whole, durable before the next scene loads: a win is
    // never stored without its money.
    GetWorld().Store().SetAll({{kLevelKey, Level}, {kMoneyKey, Money}});
}

bool GlobalGameManager::BuyUpgrade(Upgrade kind) { return UpgradeShop::Buy(GetWorld().Store(), Money, Upgrades, kind); }

int32_t GlobalGameManager::Increment(int32_t value)
{
    return value < std::numeric_limits<int32_t>::max() ? value + 1 : value;
}

void GlobalGameManager::ReadStoredProgress()
{
    const zr::KeyValueStore& store = GetWorld().Store();
    Level = store.Get(kLevelKey);
    Money = store.Get(kMoneyKey);
    Vibrate = true;
    Upgrades = UpgradeShop::Read(store);
    // The game never stores a level below 1; such a value is foreign, and playing it as
    // level 1 keeps the labels, the reports and the scene order sensible. The store keeps
    // its value until the next confirmed win overwrites it.
    if (Level < 1)
    {
        zr::Log::Warning("GlobalGameManager: stored \"Level\" " + zr::NumberFormat::Integer(Level) +
                         " is below 1; playing level 1");
        Level = 1;
    }
}

void GlobalGameManager::LoadNextScene()
{
    if (_sceneNames.empty())
    {
        zr::Log::Error("GlobalGameManager: _sceneNames is empty, so no level scene can be loaded");
        return;
    }
    zr::SceneManager::LoadScene(_sceneNames[SceneIndex(Level, _sceneNames.size())]);
}

size_t GlobalGameManager::SceneIndex(int32_t level, size_t sceneCount)
{
    ZR_ASSERT(sceneCount > 0, "a scene order has at least one scene");
    // The truncating remainder for every level >= 1; wrapped into range below that.
    int64_t count = int64_t(sceneCount);
    int64_t index = (int64_t(level) - 1) % count;
    return size_t(index < 0 ? index + count : index);
}

bool GlobalGameManager::IsFinale(int32_t level) const
{
    if (_sceneNames.empty())
        return false;
    const std::string& scene = _sceneNames[SceneIndex(level, _sceneNames.size())];
    return std::find(_finaleScenes.begin(), _finaleScenes.end(), scene) != _finaleScenes.end();
}

void GlobalGameManager::Describe(zr::ComponentType<GlobalGameManager>& type)
{
    type.Field("_sceneNames", &GlobalGameManager::_sceneNames);
    type.Field("_finaleScenes", &GlobalGameManager::_finaleScenes);
    type.Method<&GlobalGameManager::LoadNextScene>("LoadNextScene");
}
} // namespace game
