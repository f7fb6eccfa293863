/*
 * Connects the HTTP library to the file answers and the event log. The constructor sets limits and
 * routes, Bind takes the port and must succeed before Run, and Run blocks until another thread
 * calls Stop. A request first passes the method check, then reaches ServeFile or ReceiveEvents.
 * ServeFile only reads, while ReceiveEvents changes the gate and the log and so takes the lock.
 */
#include "SiteServer.h"

#include "EventBatch.h"

#include "engine/storage/EventLog.h"

#include <httplib.h>

#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <thread>
#include <variant>

namespace ziprun
{
namespace
{
constexpr size_t kChunkBytes = 64 * 1024; // read from the file per write to the socket
constexpr size_t kKeepAliveRequests = 100;
constexpr int kMethodNotAllowed = 405;

std::string Address(const std::string& host, int port)
{
    // A colon marks an IPv6 host, which needs brackets to set it apart from the port: "::1" and
    // 8080 give [::1]:8080.
    return (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

// Turns the errno of a failed bind into one line for the user. An error of 0 means no cause is
// known, and the message then leaves it out.
std::string BindProblem(const std::string& host, int port, int error)
{
    const std::string where = Address(host, port);
    switch (error)
    {
    case EADDRINUSE: return where + " is in use (another server?); --port picks another, --port 0 a free one";
    case EADDRNOTAVAIL: return host + " is no address of this machine";
    case EACCES: return "port " + std::to_string(port) + " needs privileges this user lacks; pick one above 1023";
    default: return "cannot listen on " + where + (error != 0 ? std::string(" (") + std::strerror(error) + ")" : "");
    }
}

// Streams `file` from disk in chunks instead of holding it in memory.
void SendFile(httplib::Response& response, const SiteAnswer& answer)
{
    // Shared, because the library keeps the callback and runs it after this function has returned.
    // The stream closes when the last copy of the callback goes.
    auto in = std::make_shared<std::ifstream>(answer.file, std::ios::binary);
    response.set_content_provider(static_cast<size_t>(answer.size), answer.contentType,
                                  [in](size_t offset, size_t length, httplib::DataSink& sink) {
                                      std::array<char, kChunkBytes> buffer;
                                      // The library calls again with a larger offset until the
                                      // announced size is sent, so each call places the stream
                                      // itself. A file of 100 KiB takes a chunk of 64 KiB and one
                                      // of 36 KiB.
                                      in->seekg(static_cast<std::streamoff>(offset));
                                      in->read(buffer.data(),
                                               static_cast<std::streamsize>(std::min(length, buffer.size())));
                                      std::streamsize got = in->gcount();
                                      if (got <= 0)
                                          return false; // the file shrank under us: the connection ends
                                      return sink.write(buffer.data(), static_cast<size_t>(got));
                                  });
}
} // namespace

SiteServer::SiteServer(const std::filesystem::path& site, zr::EventLog* events)
    : files_(site), events_(events), server_(std::make_unique<httplib::Server>())
{
    server_->set_read_timeout(kSocketTimeout);
    server_->set_write_timeout(kSocketTimeout);
    server_->set_keep_alive_timeout(kKeepAlive.count());
    server_->set_keep_alive_max_count(kKeepAliveRequests);
    // The library turns away larger bodies before a handler sees them. EventBatch::Parse checks
    // the same limit again.
    server_->set_payload_max_length(EventBatch::kMaxBytes);
    server_->set_default_headers({{"X-Content-Type-Options", "nosniff"}});
    // Address reuse for a quick restart, but no SO_REUSEPORT (the library's default): a
    // second server on the same port must fail, not share the requests.
    server_->set_socket_options([](socket_t socket) {
        int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    // Runs before the routes, so a GET of /events is answered with 405 here and is never looked up
    // as a file, although the pattern below would match it.
    server_->set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        const bool events = request.path == kEventsPath;
        const bool allowed = events ? request.method == "POST" : request.method == "GET" || request.method == "HEAD";
        if (allowed)
            return httplib::Server::HandlerResponse::Unhandled;
        response.set_header("Allow", events ? "POST" : "GET, HEAD");
        Refuse(response, kMethodNotAllowed, "method not allowed");
        return httplib::Server::HandlerResponse::Handled;
    });
    server_->Get(
        ".*", [this](const httplib::Request& request, httplib::Response& response) { ServeFile(request, response); });
    server_->Post(std::string(kEventsPath), [this](const httplib::Request& request, httplib::Response& response) {
        ReceiveEvents(request, response);
    });
    // Gives a body to errors that have none, such as those the library raises itself. Answers from
    // Refuse already carry their reason and stay as they are.
    server_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty() && !response.has_header("Content-Length"))
            response.set_content(std::to_string(response.status) + "\n", "text/plain; charset=utf-8");
    });
}

// Defined here because the header only declares httplib::Server, and unique_ptr needs the complete
// type to delete it.
SiteServer::~SiteServer() = default;

zr::Result<int> SiteServer::Bind(const std::string& host, int port)
{
    // Cleared so that a value left by some earlier call is not reported as the reason for this
    // failure.
    errno = 0;
    if (port == 0)
    {
        int bound = server_->bind_to_any_port(host);
        if (bound > 0)
            return bound;
    }
    else if (server_->bind_to_port(host, port))
        return port;
    return zr::Result<int>::Failure(BindProblem(host, port, errno));
}

// The library's stop does nothing before its loop runs, so each side announces itself
// first and looks at the other after: whichever comes second sees the first.
void SiteServer::Run()
{
    // The store must come before the look at stopping_. If Stop came first, the loop is never
    // entered; if not, Stop sees running_ and waits for the loop. This relies on the default
    // sequentially consistent order of the atomics: with a weaker one both sides could miss each
    // other.
    running_ = true;
    if (!stopping_)
        server_->listen_after_bind();
    running_ = false;
}

void SiteServer::Stop()
{
    stopping_ = true;
    // Covers the gap between running_ being set and the library's loop starting. The wait also
    // ends when Run gives up and clears running_.
    while (running_ && !server_->is_running())
        std::this_thread::yield();
    server_->stop();
}

void SiteServer::Refuse(httplib::Response& response, int status, const std::string& reason)
{
    response.status = status;
    response.set_content(reason + "\n", "text/plain; charset=utf-8");
}

void SiteServer::ServeFile(const httplib::Request& request, httplib::Response& response) const
{
    // Named strings, because SiteRequest holds only views: they have to live until Answer returns.
    const std::string accept = request.get_header_value("Accept-Encoding");
    const std::string tag = request.get_header_value("If-None-Match");
    const SiteAnswer answer = files_.Answer({request.path, accept, tag});
    if (answer.status == 403 || answer.status == 404)
    {
        Refuse(response, answer.status, answer.status == 403 ? "forbidden" : "not found");
        return;
    }
    response.status = answer.status;
    response.set_header("Cache-Control", answer.cacheControl);
    response.set_header("ETag", answer.etag);
    // Tells caches that the body depends on this header, so a brotli copy is not handed to a
    // client that can't read it. Like the tag, it is also sent with a 304.
    response.set_header("Vary", "Accept-Encoding");
    // A prefix test, since the type carries a charset after it. Without a log the marker is left
    // out, as ReceiveEvents would answer 404.
    if (answer.contentType.rfind("text/html", 0) == 0 && events_ != nullptr)
        response.set_header("Server-Timing", std::string(kEventsMarker));
    if (answer.status == 304)
        return;
    if (!answer.contentEncoding.empty())
        response.set_header("Content-Encoding", answer.contentEncoding);
    SendFile(response, answer);
}

void SiteServer::ReceiveEvents(const httplib::Request& request, httplib::Response& response)
{
    if (events_ == nullptr)
    {
        Refuse(response, 404, "not found");
        return;
    }
    // Held to the end of the method, so the records of two batches arriving together do not mix in
    // the log.
    std::lock_guard<std::mutex> lock(eventsMutex_);
    // Every batch counts against the gate, a refused one too, so that a flood of bad ones
    // costs no more than a flood of good ones.
    FloodGate::Verdict verdict = gate_.Admit(request.remote_addr, FloodGate::Clock::now());
    if (!verdict.admitted)
    {
        response.set_header("Retry-After", std::to_string(verdict.retryAfterSeconds));
        Refuse(response, 429, "too many batches; slow down");
        return;
    }
    std::variant<EventBatch, EventBatch::Refusal> parsed = EventBatch::Parse(request.body);
    if (const auto* refusal = std::get_if<EventBatch::Refusal>(&parsed))
    {
        std::cerr << "serve: refused a batch of events from " << request.remote_addr << ": " << refusal->reason << "\n";
        Refuse(response, refusal->status, refusal->reason);
        return;
    }
    // Reached only with a batch that passed every check. The flush follows the whole batch, not
    // each record, and comes before the 204 that tells the page its records were taken.
    std::get<EventBatch>(parsed).AppendTo(*events_);
    events_->Flush();
    response.status = 204;
}
} // namespace ziprun
