// GameSession: everything one run of the game needs around its World, built in the order
// that lets each part outlive its users: the data folder, the saved progress, the event
// log, the local stand-ins of the outside services, the advertising-id bridge, then the
// World itself with the SDK bootstrap installed before its first scene loads. A windowed
// session shows ads in the window; a headless one closes them after a set time.
#pragma once

#include "engine/core/KeyValueStore.h"
#include "engine/core/Result.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopAndroidBridge.h"
#include "engine/scene/AssetSceneProvider.h"
#include "engine/storage/EventLog.h"
#include "services/LocalServices.h"

#include <filesystem>
#include <memory>
#include <string>

namespace ziprun
{
struct SessionOptions
{
    std::string dataDir;       // empty: $XDG_DATA_HOME/ziprun
    std::string advertisingId; // empty: the environment setting, else the per-install id
    uint32_t seed = 1;
    bool headless = true; // false: a window draws the World, and the ads with it
    // Keep nothing on disk: progress and service events live in memory, no data folder is
    // made or read, and the advertising id is only the one given (or the environment's).
    bool inMemory = false;
    // A data folder without an advertising id gets the one drawn from `seed`, so that two
    // fresh folders give the same test group (headless trials); else a random one.
    bool idFromSeed = false;
};

class GameSession
{
public:
    using Opened = zr::Result<std::unique_ptr<GameSession>>;

    // The session, or why not when no data folder is usable.
    static Opened Open(const SessionOptions& options);
    ~GameSession();

    zr::World& GetWorld() { return *world_; }
    services::LocalServices& Services() { return *services_; }
    zr::AssetSceneProvider& Scenes() { return provider_; }
    zr::EventLog& Events() { return *eventLog_; }
    const zr::AssetSceneProvider& Scenes() const { return provider_; }
    // Empty for an in-memory session.
    const std::filesystem::path& DataFolder() const { return dataFolder_; }

private:
    GameSession() = default;
    // The event log, the progress store and the advertising-id bridge: files on the
    // desktop (GameSessionStorage.cpp), the browser's storage on the web.
    static Opened OpenStorage(const SessionOptions& options);

    std::filesystem::path dataFolder_;
    std::unique_ptr<zr::EventLog> eventLog_;
    std::unique_ptr<services::LocalServices> services_;
    std::unique_ptr<zr::DesktopAndroidBridge> bridge_;
    std::unique_ptr<zr::KeyValueStore> store_; // handed to the World once it exists
    zr::AssetSceneProvider provider_;
    std::unique_ptr<zr::World> world_;
};

// Opens the event log of the data folder given on the command line (for `ziprun events`);
// makes nothing: a folder or log that does not exist yet reads as an empty log.
zr::Result<std::unique_ptr<zr::EventLog>> OpenEventLog(const std::string& dataDir);
} // namespace ziprun
