// EventLog: the append-only record of what the stand-ins for the outside services receive,
// one record per call, in the order of the calls. Sequence numbers start at 1, grow with
// every stored record and are never handed out twice, not even after Clear, so a record
// keeps its number for good. Every record carries the run (one open log) that appended
// it, so a run reads back its own records however many runs share the log. Values are
// one JSON object per record, stored as its text; both backends store and return that
// text the same way (invalid UTF-8 becomes U+FFFD).
// Append never waits for a disk: a file-backed log queues and writes in batches. Reading
// sees every record appended before it. Appending EventValues takes nothing from the heap
// while the log's storage made at its start has room (both backends make room for many
// records and grow past it, so nothing is ever dropped for room).
// The log writes nothing about record contents to the engine's Log: callers pass no keys
// or tokens in values, and this module never prints them either.
#pragma once

#include "engine/storage/EventValues.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr
{
struct EventRecord
{
    int64_t sequence = 0;
    int64_t run = 0; // 0: a record from before runs were told apart
    double gameTime = 0.0;
    std::string service;
    std::string call;
    nlohmann::json values; // a JSON object
};

struct EventFilter
{
    std::string_view service;   // empty: every service
    std::optional<int64_t> run; // empty: every run
};

class EventLog
{
public:
    using Visitor = std::function<void(const EventRecord&)>;

    virtual ~EventLog() = default;

    void Append(double gameTime, std::string_view service, std::string_view call, const nlohmann::json& values);
    // The same record as the JSON object of these values, written without the heap.
    void Append(double gameTime, std::string_view service, std::string_view call, const EventValues& values);
    // Records appended through every log of the process so far (the session bench tells
    // the frames that record an event from the others by it). Main thread only.
    static uint64_t AppendedInProcess();

    // The id of this run: every record appended through this log carries it; 0 while
    // nothing of this run is stored (no record carries 0).
    virtual int64_t Run() const = 0;
    // Calls visit for each matching record in sequence order, one record at a time.
    virtual void Visit(const EventFilter& filter, const Visitor& visit) const = 0;
    virtual void Clear() = 0;
    // Returns once every record appended so far is stored (a file-backed log's batches).
    virtual void Flush() {}

    std::vector<EventRecord> Read(const EventFilter& filter) const;
    std::vector<EventRecord> Read(std::string_view service) const { return Read(EventFilter{service, std::nullopt}); }
    std::vector<EventRecord> ReadAll() const { return Read(EventFilter{}); }

protected:
    static constexpr size_t kValuesTextRoom = 4096; // one record's values text, made at the start

    EventLog();

    // The backend copies what it keeps: the views end with the call.
    virtual void Store(double gameTime, std::string_view service, std::string_view call,
                       std::string_view valuesText) = 0;

    static bool Matches(const EventFilter& filter, std::string_view service, int64_t run);
    // Stored text back to its object. Text that is no JSON object (only a file changed by
    // other means) comes back as a JSON string holding it, so nothing is dropped.
    static nlohmann::json ParseValues(const std::string& text);

private:
    void Check(double gameTime);

    std::string valuesText_; // the record being appended
};
} // namespace zr
