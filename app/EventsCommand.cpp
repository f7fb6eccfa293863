// `ziprun events [--json] [--service NAME] [--clear] [--data-dir D]`: prints what the
// local stand-ins of the outside services received, oldest first, or empties the log.
#include "Commands.h"
#include "GameSession.h"

#include "services/EventLogPrinter.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <memory>

namespace ziprun
{
namespace
{
struct EventsOptions
{
    services::EventLogPrinter::Options print;
    std::string dataDir;
};

int RunEvents(const EventsOptions& options)
{
    std::string error;
    std::unique_ptr<zr::EventLog> log = OpenEventLog(options.dataDir, error);
    if (log == nullptr)
    {
        std::fprintf(stderr, "events: %s\n", error.c_str());
        return 1;
    }
    return services::EventLogPrinter::Run(*log, options.print, std::cout);
}
} // namespace

void AddEventsCommand(CLI::App& app, int& exitCode)
{
    CLI::App* events = app.add_subcommand("events", "Print what the outside-service stand-ins received");
    auto options = std::make_shared<EventsOptions>();
    events->add_flag("--json", options->print.json, "One JSON array instead of a table");
    events->add_option("--service", options->print.service, "Only this service: analytics, attribution, marketing or ads");
    events->add_flag("--clear", options->print.clear, "Empty the event log");
    events->add_option("--data-dir", options->dataDir, "Folder of the saved data (default: $XDG_DATA_HOME/ziprun)");
    events->callback([options, &exitCode] { exitCode = RunEvents(*options); });
}
} // namespace ziprun
