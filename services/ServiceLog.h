// ServiceLog: one service's door to the event log. Every call a stand-in accepts and every
// event it raises is kept as one entry (service, call, values as a JSON object). Keys and
// tokens never reach it in the clear: callers pass Marker(secret), "set" or "empty".
// Values come as EventValues, so recording one takes nothing from the heap.
#pragma once

#include "engine/storage/EventValues.h"

#include <string>
#include <string_view>

namespace zr
{
class EventLog;
}

namespace services
{
class ServiceLog
{
public:
    ServiceLog(zr::EventLog& log, std::string service);

    void Record(std::string_view call, const zr::EventValues& values = {});
    const std::string& Service() const { return service_; }

    static std::string_view Marker(std::string_view secret) { return secret.empty() ? "empty" : "set"; }

private:
    zr::EventLog* log_;
    std::string service_;
};
} // namespace services
