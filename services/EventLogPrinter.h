// EventLogPrinter: the `ziprun events` command. It prints the event log as a table (one
// line per record: sequence, game time, service, call, values) or, with `json`, as one
// JSON array; `service` keeps only that service's records; `clear` empties the log.
// Text read from the log file is shown with control characters escaped, so a changed
// file cannot steer the terminal or break a row over several lines.
#pragma once

#include "engine/storage/EventLog.h"

#include <iosfwd>
#include <string>
#include <vector>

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

    static std::string Table(const std::vector<zr::EventRecord>& records);
    static std::string Json(const std::vector<zr::EventRecord>& records);
};
} // namespace services
