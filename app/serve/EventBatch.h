// EventBatch: one batch of service records a page sent to `ziprun serve`, checked whole
// before any of it is stored: a body over kMaxBytes, text that is no JSON, a field of the
// wrong kind, an unknown service, a name or id with odd characters, too many records or
// none: the batch is refused with the HTTP status to answer (413 for size, else 400) and
// nothing of it reaches the log. A good batch appends its records in order, each marked
// with the device's advertising id and page session under "device" in its values.
//
//   {"advertisingId": "...", "session": "...",
//    "records": [{"time": 12.5, "service": "analytics", "call": "...", "values": {...}}]}
#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace zr
{
class EventLog;
}

namespace ziprun
{
struct EventBatchRecord
{
    double time = 0.0; // the page's game time, seconds
    std::string service;
    std::string call;
    nlohmann::json values; // an object
};

class EventBatch
{
public:
    static constexpr size_t kMaxBytes = 64 * 1024;
    static constexpr size_t kMaxRecords = 100;
    static constexpr size_t kMaxNameBytes = 64; // ids, calls
    static constexpr double kMaxTimeSeconds = 365.0 * 24 * 3600;
    static constexpr std::string_view kDeviceKey = "device";

    struct Refusal
    {
        int status = 400;
        std::string reason; // one line, no record contents
    };

    // The batch, or why it is refused.
    static std::variant<EventBatch, Refusal> Parse(std::string_view body);

    // Appends every record, marked with the device.
    void AppendTo(zr::EventLog& log) const;

    const std::string& AdvertisingId() const { return advertisingId_; }
    const std::string& Session() const { return session_; }
    const std::vector<EventBatchRecord>& Records() const { return records_; }

private:
    static std::string ReadRecord(const nlohmann::json& item, EventBatchRecord& record);

    std::string advertisingId_;
    std::string session_;
    std::vector<EventBatchRecord> records_;
};
} // namespace ziprun
