/*
 * Returns the stored id if it passes the format check, otherwise generates one and tries to store
 * it.
 */
#include "engine/platform/web/BrowserAdvertisingId.h"

#include "engine/core/Log.h"
#include "engine/platform/DesktopAdvertisingId.h"
#include "engine/storage/BrowserStorage.h"

namespace zr
{
std::string BrowserAdvertisingId::LoadOrCreate()
{
    std::optional<std::string> stored = BrowserStorage::Read(kKey);
    if (stored && DesktopAdvertisingId::IsWellFormed(*stored))
        return *stored;
    std::string id = DesktopAdvertisingId::Generate();
    // A failed write still returns the new id; a later call finds no usable one and generates
    // again.
    if (Status written = BrowserStorage::Write(kKey, id); !written)
        Log::Warning("advertising id: the browser refuses its storage (" + written.Error() +
                     "), so this session's id is not kept");
    return id;
}
} // namespace zr
