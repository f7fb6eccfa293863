// EventLogPrinter: the `ziprun events` command. It prints the event log as a table (one
// line per record: sequence, game time, service, call, values) or, with `json`, as one
// JSON array; `service` keeps only that service's records; `clear` empties the log.
// Output is streamed record by record, never built from a list of the whole log: the
// table reads the log twice (column widths, then rows). Text read from the log file is
// shown with control characters escaped, so a changed file cannot steer the terminal or
// break a row over several lines.
#pragma once

#include "engine/storage/EventLog.h"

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

private:
    static void Table(const zr::EventLog& log, const zr::EventFilter& filter, std::ostream& out);
    static void Json(const zr::EventLog& log, const zr::EventFilter& filter, std::ostream& out);
};
} // namespace services
