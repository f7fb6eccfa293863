#include "services/OutsideServices.h"

#include "engine/storage/MemoryEventLog.h"
#include "services/LocalServices.h"

namespace services
{
namespace
{
OutsideServices* installed = nullptr;

// Built on first use and kept to the end of the process; reads no files, so a test or
// tool that never installs a set gets the same behaviour everywhere.
OutsideServices& Fallback()
{
    static zr::MemoryEventLog log;
    static LocalServices fallback(
        log,
        LocalServices::Options{{},
                               {},
                               {},
                               [](std::string_view) { return std::optional<nlohmann::json>(nlohmann::json::object()); },
                               nullptr});
    return fallback;
}
} // namespace

OutsideServices& OutsideServices::Current() { return installed != nullptr ? *installed : Fallback(); }

void OutsideServices::Install(OutsideServices* services) { installed = services; }

void OutsideServices::Uninstall(const OutsideServices* services)
{
    if (installed == services)
        installed = nullptr;
}
} // namespace services
