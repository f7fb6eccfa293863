// GameSession's storage in the browser: the progress store in the browser's storage, the
// advertising id kept there too, and the service event log in memory, bounded, so a long
// session never fills the page's storage.
#include "app/GameSession.h"

#include "engine/core/MemoryKeyValueStore.h"
#include "engine/platform/web/BrowserAdvertisingId.h"
#include "engine/storage/BrowserKeyValueStore.h"
#include "engine/storage/BrowserStorage.h"
#include "engine/storage/MemoryEventLog.h"

namespace ziprun
{
namespace
{
constexpr size_t kEventLogRecords = 2000; // the newest ones; a level writes a few dozen
}

zr::Result<std::unique_ptr<GameSession>> GameSession::OpenStorage(const SessionOptions& options)
{
    std::unique_ptr<GameSession> session(new GameSession());
    session->eventLog_ = std::make_unique<zr::MemoryEventLog>(kEventLogRecords);
    if (options.inMemory)
        session->store_ = std::make_unique<zr::MemoryKeyValueStore>();
    else
        session->store_ = zr::BrowserKeyValueStore::Open(zr::BrowserStorage::Items());
    std::string id = !options.advertisingId.empty() ? options.advertisingId : zr::BrowserAdvertisingId::LoadOrCreate();
    session->bridge_ = std::make_unique<zr::DesktopAndroidBridge>(id);
    return session;
}
} // namespace ziprun
