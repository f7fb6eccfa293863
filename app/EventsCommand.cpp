// `ziprun events [--json] [--service NAME] [--clear] [--data-dir D]`: prints what the
// local stand-ins of the outside services received, oldest first, or empties the log.
// Reading never makes anything: with no data folder or no event log yet, the log reads
// as empty. An unknown service name, or a data folder that is a file, is a usage error.
// `--follow` keeps printing each new record as it is stored (a game or `ziprun serve`
// writing to the same folder) until Ctrl+C.
#include "Commands.h"
#include "GameSession.h"

#include "engine/storage/DataFolder.h"
#include "engine/storage/MemoryEventLog.h"
#include "engine/storage/SqliteEventLog.h"
#include "services/EventLogPrinter.h"
#include "services/LocalServices.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

namespace ziprun
{
namespace
{
constexpr std::chrono::milliseconds kFollowLook{500}; // between looks at the log

struct EventsOptions
{
    services::EventLogPrinter::Options print;
    std::string dataDir;
    bool follow = false;
};

// The data folder's log, made when there is none yet, so that a writer that starts later
// is seen.
int Follow(const EventsOptions& options, const std::string& dataDir)
{
    zr::DataFolder::Result folder = zr::DataFolder::Create(zr::DataFolder::FromEnvironment(dataDir));
    if (!folder.Ok())
    {
        std::fprintf(stderr, "events: %s\n", folder.error.c_str());
        return kRuntimeFailure;
    }
    std::unique_ptr<zr::EventLog> log = zr::SqliteEventLog::Open(folder.folder / zr::SqliteEventLog::kFileName);
    services::EventLogPrinter::Follow(*log, options.print, std::cout, [] {
        std::this_thread::sleep_for(kFollowLook);
        return true;
    });
    return 0;
}

int RunEvents(EventsOptions options, const SharedOptions& shared)
{
    const std::string dataDir = ChosenDataDir(options.dataDir, shared.dataDir, "events");
    if (options.follow && options.print.clear)
        throw CLI::ValidationError("--follow", "and --clear together: one watches the log, the other empties it");
    if (options.follow)
        return Follow(options, dataDir);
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
    events->add_flag("--follow", options->follow, "Keep printing new records as they are stored (Ctrl+C stops)");
    events->add_option("--data-dir", options->dataDir, "Folder of the saved data (default: $XDG_DATA_HOME/ziprun)");
    events->callback([events, options, &shared, &exitCode] {
        RefuseWindowOptionsBefore(*events, true);
        exitCode = RunEvents(*options, shared);
    });
}
} // namespace ziprun
