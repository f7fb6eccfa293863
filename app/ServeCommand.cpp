// `ziprun serve [--site DIR] [--host ADDR] [--port N] [--data-dir D]`: serves the built web
// site (build/web/site by default) on 127.0.0.1:8080 until Ctrl+C, and appends the
// service records the page sends into the data folder's event log, so that `ziprun events`
// shows what a phone's SDK layer reported. Port 0 takes a free port; the address is
// printed on the first line either way. A missing site folder, a port in use or an
// unusable data folder ends the command with one line and kRuntimeFailure; a data folder
// that is a file, or --data-dir given before and after `serve` with two folders, is a usage
// error, as for every command.
#include "CommandLineNumber.h"
#include "Commands.h"
#include "serve/SiteServer.h"

#include "engine/storage/DataFolder.h"
#include "engine/storage/SqliteEventLog.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <pthread.h>
#include <thread>

namespace ziprun
{
namespace
{
constexpr const char* kDefaultSite = "build/web/site";
constexpr const char* kDefaultHost = "127.0.0.1";
constexpr int kDefaultPort = 8080;
constexpr int kMaxPort = 65535;

struct ServeOptions
{
    std::string site = kDefaultSite;
    std::string host = kDefaultHost;
    int port = kDefaultPort;
    std::string dataDir;
};

// Ctrl+C and SIGTERM stop the server from a thread of their own, so that nothing runs in
// a signal handler; the server's workers, started after this, inherit the blocked mask.
void StopOnSignals(SiteServer& server)
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals, &server] {
        int signal = 0;
        sigwait(&signals, &signal);
        server.Stop();
    }).detach();
}

std::string Url(const std::string& host, int port)
{
    return "http://" + (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + std::to_string(port) +
           "/";
}

int RunServe(const ServeOptions& options)
{
    std::error_code code;
    if (!std::filesystem::is_directory(options.site, code))
    {
        std::fprintf(stderr,
                     "serve: the site folder %s does not exist (`./run.sh web` builds it; --site names another)\n",
                     options.site.c_str());
        return kRuntimeFailure;
    }
    zr::DataFolder::Result folder = zr::DataFolder::Create(zr::DataFolder::FromEnvironment(options.dataDir));
    if (!folder.Ok())
    {
        std::fprintf(stderr, "serve: %s\n", folder.error.c_str());
        return kRuntimeFailure;
    }
    const std::filesystem::path logFile = folder.folder / zr::SqliteEventLog::kFileName;
    std::unique_ptr<zr::EventLog> events = zr::SqliteEventLog::Open(logFile);
    SiteServer server(options.site, events.get());
    zr::Result<int> port = server.Bind(options.host, options.port);
    if (!port)
    {
        std::fprintf(stderr, "serve: %s\n", port.Error().c_str());
        return kRuntimeFailure;
    }
    std::cout << "serve: " << Url(options.host, port.Value()) << " serves "
              << std::filesystem::canonical(options.site).string() << "; the page's events go to " << logFile.string()
              << " (Ctrl+C stops)" << std::endl;
    StopOnSignals(server);
    server.Run();
    events->Flush();
    return 0;
}
} // namespace

void AddServeCommand(CLI::App& app, int& exitCode, const SharedOptions& shared)
{
    CLI::App* serve = app.add_subcommand("serve", "Serve the web site and collect the events its pages send");
    auto options = std::make_shared<ServeOptions>();
    serve->add_option("--site", options->site, "Folder of the built site (default: build/web/site)");
    serve->add_option("--host", options->host, "Address to listen on (default: 127.0.0.1; 0.0.0.0 for a phone)");
    AddWholeNumberOption(*serve, "--port", options->port, 0, kMaxPort, "Port (default: 8080; 0: a free one)");
    serve->add_option("--data-dir", options->dataDir, "Folder of the event log (default: $XDG_DATA_HOME/ziprun)");
    serve->callback([serve, options, &shared, &exitCode] {
        RefuseWindowOptionsBefore(*serve, true);
        if (!shared.advertisingId.empty())
            throw CLI::ValidationError("--advertising-id", "given before `serve`, which would ignore it");
        if (options->host.empty())
            throw CLI::ValidationError("--host", "is empty");
        options->dataDir = ChosenDataDir(options->dataDir, shared.dataDir, "serve");
        exitCode = RunServe(*options);
    });
}
} // namespace ziprun
