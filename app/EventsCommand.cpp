// `ziprun events [--json] [--service NAME] [--clear] [--data-dir D]`: prints what the
// local stand-ins of the outside services received, oldest first, or empties the log.
// Reading never makes anything: with no data folder or no event log yet, the log reads
// as empty. An unknown service name, or a data folder that is a file, is a usage error.
#include "Commands.h"
#include "GameSession.h"

#include "engine/storage/MemoryEventLog.h"
#include "services/EventLogPrinter.h"
#include "services/LocalServices.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

namespace ziprun
{
namespace
{
struct EventsOptions
{
    services::EventLogPrinter::Options print;
    std::string dataDir;
};

int RunEvents(EventsOptions options, const SharedOptions& shared)
{
    if (!options.dataDir.empty() && !shared.dataDir.empty() && options.dataDir != shared.dataDir)
        throw CLI::ValidationError("--data-dir", "given twice with two folders: \"" + shared.dataDir +
                                                     "\" before events, \"" + options.dataDir + "\" after it");
    const std::string dataDir = options.dataDir.empty() ? shared.dataDir : options.dataDir;
    std::error_code code;
    if (!dataDir.empty() && std::filesystem::exists(dataDir, code) && !std::filesystem::is_directory(dataDir, code))
        throw CLI::ValidationError("--data-dir", "\"" + dataDir + "\" is not a folder");
    zr::Result<std::unique_ptr<zr::EventLog>> log = OpenEventLog(dataDir);
    if (!log)
    {
        std::fprintf(stderr, "events: %s\n", log.Error().c_str());
        return kRuntimeFailure;
    }
    return services::EventLogPrinter::Run(*log.Value(), options.print, std::cout);
}
} // namespace

void AddEventsCommand(CLI::App& app, int& exitCode, const SharedOptions& shared)
{
    CLI::App* events = app.add_subcommand("events", "Print what the outside-service stand-ins received");
    auto options = std::make_shared<EventsOptions>();
    std::vector<std::string> names(services::LocalServices::kServiceNames.begin(),
                                   services::LocalServices::kServiceNames.end());
    events->add_flag("--json", options->print.json, "One JSON array instead of a table");
    events
        ->add_option("--service", options->print.service, "Only this service: analytics, attribution, ads or marketing")
        ->check(CLI::IsMember(names));
    events->add_flag("--clear", options->print.clear, "Empty the event log");
    events->add_option("--data-dir", options->dataDir, "Folder of the saved data (default: $XDG_DATA_HOME/ziprun)");
    events->callback([events, options, &shared, &exitCode] {
        RefuseWindowOptionsBefore(*events, true);
        exitCode = RunEvents(*options, shared);
    });
}
} // namespace ziprun
