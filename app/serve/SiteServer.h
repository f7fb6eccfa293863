// SiteServer: the HTTP server of `ziprun serve` (cpp-httplib): the web site's files as
// SiteFiles answers them, streamed from disk, and, with an event log, the endpoint
// POST /events that appends a page's batches of service records (EventBatch) after the
// client's FloodGate lets them in. Bounded everywhere: request line and headers by the
// library (8 KiB each), bodies at EventBatch::kMaxBytes, reads and writes time out after
// kSocketTimeout, idle keep-alive connections after kKeepAlive. The page's answer carries
// "Server-Timing: ziprun-events", which tells the page it may send its records here.
// Handlers run on the library's worker threads; the log and the gate are used under a
// lock of this server.
#pragma once

#include "FloodGate.h"
#include "SiteFiles.h"

#include "engine/core/Result.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

namespace httplib
{
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace zr
{
class EventLog;
}

namespace ziprun
{
class SiteServer
{
public:
    static constexpr std::chrono::seconds kSocketTimeout{5};
    static constexpr std::chrono::seconds kKeepAlive{5};
    static constexpr std::string_view kEventsPath = "/events";
    static constexpr std::string_view kEventsMarker = "ziprun-events";

    // `events` may be null (no endpoint); it outlives the server.
    SiteServer(const std::filesystem::path& site, zr::EventLog* events);
    ~SiteServer();

    // Listens on host:port (port 0: a free one); the port, or one line saying why not.
    zr::Result<int> Bind(const std::string& host, int port);
    // Answers requests until Stop (from any thread).
    void Run();
    void Stop();

private:
    void ServeFile(const httplib::Request& request, httplib::Response& response) const;
    void ReceiveEvents(const httplib::Request& request, httplib::Response& response);
    static void Refuse(httplib::Response& response, int status, const std::string& reason);

    SiteFiles files_;
    zr::EventLog* events_;
    std::mutex eventsMutex_; // events_ and gate_
    FloodGate gate_;
    std::unique_ptr<httplib::Server> server_;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopping_{false};
};
} // namespace ziprun
