// EventLog: the append-only record of what the stand-ins for the outside services receive,
// one record per call, in the order of the calls. Sequence numbers start at 1, grow by one
// per stored record and are never handed out twice, not even after Clear, so a record
// keeps its number for good. Values are one JSON object per record, stored as its text;
// both backends store and return that text the same way (invalid UTF-8 becomes U+FFFD).
// The log writes nothing about record contents to the engine's Log: callers pass no keys
// or tokens in values, and this module never prints them either.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zr
{
struct EventRecord
{
    int64_t sequence = 0;
    double gameTime = 0.0;
    std::string service;
    std::string call;
    nlohmann::json values; // a JSON object
};

class EventLog
{
public:
    virtual ~EventLog() = default;

    // Returns the record's sequence number, or 0 when it could not be stored (logged).
    int64_t Append(double gameTime, std::string_view service, std::string_view call, const nlohmann::json& values);

    virtual std::vector<EventRecord> ReadAll() const = 0;                      // in sequence order
    virtual std::vector<EventRecord> Read(std::string_view service) const = 0; // in sequence order
    virtual void Clear() = 0;

protected:
    virtual int64_t Store(double gameTime, std::string_view service, std::string_view call,
                          const std::string& valuesText) = 0;

    // Stored text back to its object. Text that is no JSON object (only a file changed by
    // other means) comes back as a JSON string holding it, so nothing is dropped.
    static nlohmann::json ParseValues(const std::string& text);
};
} // namespace zr
