/*
 * Does the part of event logging that does not depend on the backend. Both Append overloads run
 * Check, turn the values into JSON text and pass it to the backend's Store; Read collects what the
 * backend's Visit hands out. The EventValues path reuses one text buffer per log, so two such
 * appends on the same log must not overlap.
 */
#include "engine/storage/EventLog.h"

#include "engine/core/Assert.h"

#include <cmath>

namespace zr
{
namespace
{
uint64_t appendedInProcess = 0;
}

uint64_t EventLog::AppendedInProcess() { return appendedInProcess; }

EventLog::EventLog() { valuesText_.reserve(kValuesTextRoom); }

// Also advances the process-wide count, so an Append must call it exactly once.
void EventLog::Check(double gameTime)
{
    ++appendedInProcess;
    ZR_ASSERT(std::isfinite(gameTime), "game time is a finite number of seconds");
}

void EventLog::Append(double gameTime, std::string_view service, std::string_view call, const nlohmann::json& values)
{
    ZR_ASSERT(values.is_object(), "event values are one JSON object");
    Check(gameTime);
    // replace: a stray byte of invalid UTF-8 in a value must not throw mid-game.
    Store(gameTime, service, call, values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void EventLog::Append(double gameTime, std::string_view service, std::string_view call, const EventValues& values)
{
    Check(gameTime);
    // Clearing keeps the room reserved by the constructor. The text passed to Store is overwritten
    // by the next append of this kind.
    valuesText_.clear();
    values.AppendTo(valuesText_);
    Store(gameTime, service, call, valuesText_);
}

std::vector<EventRecord> EventLog::Read(const EventFilter& filter) const
{
    std::vector<EventRecord> records;
    Visit(filter, [&records](const EventRecord& record) { records.push_back(record); });
    return records;
}

bool EventLog::Matches(const EventFilter& filter, std::string_view service, int64_t run)
{
    return (filter.service.empty() || filter.service == service) && (!filter.run || *filter.run == run);
}

nlohmann::json EventLog::ParseValues(const std::string& text)
{
    // With exceptions off, unparsable text gives a discarded value, which is not an object and so
    // takes the string branch below.
    nlohmann::json values = nlohmann::json::parse(text, nullptr, false);
    return values.is_object() ? values : nlohmann::json(text);
}
} // namespace zr
