// EventLogPrinter: the `ziprun events` command. It prints the event log as a table (one
// line per record: sequence, game time, service, call, values) or, with `json`, as one
// JSON array; `service` keeps only that service's records; `clear` empties the log.
// Output is streamed record by record, never built from a list of the whole log: the
// table reads the log twice (column widths, then rows). Text read from the log file is
// shown with control characters escaped, so a changed file cannot steer the terminal or
// break a row over several lines. Follow prints the log and then each record as it is
// stored, one line each, for watching a game (or a phone through `ziprun serve`) live.
#pragma once

#include "engine/storage/EventLog.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace services
{
class EventLogPrinter
{
public:
    struct Options
    {
        bool json = false;
        std::string service; // empty: every service
        bool clear = false;
    };

    // Returns the process exit code.
    static int Run(zr::EventLog& log, const Options& options, std::ostream& out);
    // Prints every matching record, then the new ones after each call of `more` (which
    // waits a little), one line per record (a table row, or with `json` one JSON object),
    // each record once, until `more` returns false.
    static void Follow(const zr::EventLog& log, const Options& options, std::ostream& out,
                       const std::function<bool()>& more);

private:
    static void Table(const zr::EventLog& log, const zr::EventFilter& filter, std::ostream& out);
    static void Json(const zr::EventLog& log, const zr::EventFilter& filter, std::ostream& out);
};
} // namespace services
