/*
 * Stamps each recorded call with the current World's game time, or 0 when no World runs, and
 * appends it to the borrowed log.
 */
#include "services/ServiceLog.h"

#include "engine/core/World.h"
#include "engine/storage/EventLog.h"

namespace services
{
ServiceLog::ServiceLog(zr::EventLog& log, std::string service) : log_(&log), service_(std::move(service)) {}

void ServiceLog::Record(std::string_view call, const zr::EventValues& values)
{
    double gameTime = zr::World::HasCurrent() ? zr::World::Current().Clock().time : 0.0;
    log_->Append(gameTime, service_, call, values);
}
} // namespace services
