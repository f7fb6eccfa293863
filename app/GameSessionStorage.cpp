// GameSession's storage on the desktop: SQLite files in the data folder (or memory), and
// the advertising id of this install.
#include "GameSession.h"

#include "engine/core/MemoryKeyValueStore.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/MemoryEventLog.h"
#include "engine/storage/SqliteEventLog.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace ziprun
{
zr::Result<std::unique_ptr<GameSession>> GameSession::OpenStorage(const SessionOptions& options)
{
    // The constructor is private, so std::make_unique could not call it; new inside this member
    // function can.
    std::unique_ptr<GameSession> session(new GameSession());
    // Either branch has to supply eventLog_, because Open dereferences it to build the services.
    if (options.inMemory)
    {
        session->eventLog_ = std::make_unique<zr::MemoryEventLog>();
        session->store_ = std::make_unique<zr::MemoryKeyValueStore>();
    }
    else
    {
        zr::DataFolder::Result folder = zr::DataFolder::Create(zr::DataFolder::FromEnvironment(options.dataDir));
        if (!folder.Ok())
            return Opened::Failure(folder.error);
        session->dataFolder_ = folder.folder;
        session->eventLog_ = zr::SqliteEventLog::Open(folder.folder / zr::SqliteEventLog::kFileName);
        session->store_ = zr::SqliteKeyValueStore::Open(folder.folder / zr::SqliteKeyValueStore::kFileName);
    }
    // With idFromSeed and seed 7 the bridge is given 7; without idFromSeed it is given nullopt,
    // whatever the seed.
    std::optional<uint32_t> newIdSeed = options.idFromSeed ? std::optional<uint32_t>(options.seed) : std::nullopt;
    // For an in-memory session dataFolder_ is still empty at this point, so the bridge receives no
    // folder to keep an id in.
    session->bridge_ = std::make_unique<zr::DesktopAndroidBridge>(zr::DesktopAndroidBridge::ForInstall(
        {session->dataFolder_, options.advertisingId, zr::DesktopAdvertisingId::EnvironmentValue(), newIdSeed}));
    return session;
}

zr::Result<std::unique_ptr<zr::EventLog>> OpenEventLog(const std::string& dataDir)
{
    zr::DataFolder::Result folder = zr::DataFolder::Resolve(zr::DataFolder::FromEnvironment(dataDir));
    if (!folder.Ok())
        return zr::Result<std::unique_ptr<zr::EventLog>>::Failure(folder.error);
    // Uses the same file name as OpenStorage, so the events command reads the log that a session
    // on this folder wrote.
    std::filesystem::path file = folder.folder / zr::SqliteEventLog::kFileName;
    std::error_code code;
    // The error_code form does not throw; a path that cannot be examined counts as absent and
    // gives the empty in-memory log.
    if (!std::filesystem::exists(file, code))
        return std::unique_ptr<zr::EventLog>(std::make_unique<zr::MemoryEventLog>()); // nothing received: nothing made
    return zr::SqliteEventLog::Open(file);
}
} // namespace ziprun
