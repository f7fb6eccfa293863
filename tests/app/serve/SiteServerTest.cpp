// The server over loopback, as a browser meets it: files with their types, copies and
// cache headers, refused names and methods, and the event endpoint's answers (stored,
// malformed, too large, flooding). Port 0 takes a free port.
#include "SiteFixture.h"

#include "app/serve/EventBatch.h"
#include "app/serve/FloodGate.h"
#include "app/serve/SiteServer.h"

#include "engine/storage/MemoryEventLog.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <thread>

namespace servetest
{
namespace
{
// Holds exactly one record, so each accepted post adds one log entry. The counts compared with the
// log below rely on that.
const std::string kGoodBatch =
    R"({"advertisingId": "6f1c2a9e", "session": "s1", "records": [)"
    R"({"time": 2.0, "service": "analytics", "call": "levelStart", "values": {"level": "Level_1"}}]})";

// GoogleTest makes a new fixture object per test, so each test gets its own folder, log, server
// and port, and events stored by one cannot change another's counts.
class SiteServerTest : public SiteFixture
{
protected:
    void SetUp() override
    {
        // Writes the site's files and sets site_, which the server's constructor takes on the next
        // line.
        SiteFixture::SetUp();
        server_ = std::make_unique<ziprun::SiteServer>(site_, &log_);
        // Binding comes before the thread starts: the port the system chose is then known to the
        // client, and a failed bind ends SetUp with its message.
        zr::Result<int> port = server_->Bind("127.0.0.1", 0);
        ASSERT_TRUE(port) << port.Error();
        port_ = port.Value();
        running_ = std::thread([this] { server_->Run(); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
        // The fixture's .br and .gz files hold plain words, not real compressed streams, so a
        // client that tried to decode them could not return the body.
        client_->set_decompress(false); // the bytes as sent
    }
    void TearDown() override
    {
        // Stop must precede the join, which waits for Run to return. The folder goes last, when
        // the server's thread no longer reads from it.
        server_->Stop();
        running_.join();
        SiteFixture::TearDown();
    }

    httplib::Result Post(const std::string& body) { return client_->Post("/events", body, "text/plain"); }

    // Declared before server_ and so destroyed after it, because the server is given its address.
    zr::MemoryEventLog log_;
    std::unique_ptr<ziprun::SiteServer> server_;
    int port_ = 0;
    std::thread running_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(SiteServerTest, ServesTheCompressedCopyWithTypeAndCacheHeaders)
{
    // The client accepts both codings and both copies exist, so this also pins the preference:
    // brotli wins over gzip.
    httplib::Result module = client_->Get("/ziprun.0123456789abcdef.wasm", {{"Accept-Encoding", "gzip, br"}});
    ASSERT_TRUE(module);
    EXPECT_EQ(module->status, 200);
    EXPECT_EQ(module->body, "brotli bytes");
    EXPECT_EQ(module->get_header_value("Content-Type"), "application/wasm");
    EXPECT_EQ(module->get_header_value("Content-Encoding"), "br");
    EXPECT_EQ(module->get_header_value("Cache-Control"), ziprun::SiteFiles::kImmutable);
    // Without Vary, a shared cache could hand the brotli bytes to a client that cannot decode
    // them.
    EXPECT_EQ(module->get_header_value("Vary"), "Accept-Encoding");

    httplib::Result page = client_->Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body, "<!DOCTYPE html><title>page</title>");
    EXPECT_EQ(page->get_header_value("Cache-Control"), "no-cache");
    EXPECT_EQ(page->get_header_value("Server-Timing"), "ziprun-events");
    // Sending the page's own ETag back stands for a browser revalidating its copy: unchanged
    // content costs a 304 and no body.
    httplib::Result again = client_->Get("/", {{"If-None-Match", page->get_header_value("ETag")}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    EXPECT_TRUE(again->body.empty());

    httplib::Result head = client_->Head("/icon.svg");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    // The length of the plain "<svg/>". The gzip copy holds 8 bytes, so 6 shows which file was
    // chosen.
    EXPECT_EQ(head->get_header_value("Content-Length"), "6");
}

TEST_F(SiteServerTest, RefusesNamesOutsideTheSiteAndOtherMethods)
{
    // The 403 cases reach for the outside file by plain dots, by percent-encoded dots and through
    // a link whose own name is harmless. A missing name is 404, and a method the path does not
    // take is 405.
    struct Case
    {
        const char* method;
        const char* path;
        int status;
    } cases[] = {
        {"GET", "/../secret.txt", 403}, {"GET", "/%2e%2e/secret.txt", 403}, {"GET", "/link.txt", 403},
        {"GET", "/missing", 404},       {"POST", "/index.html", 405},       {"GET", "/events", 405},
        {"DELETE", "/", 405},
    };
    for (const Case& c : cases)
    {
        httplib::Request request;
        request.method = c.method;
        request.path = c.path;
        httplib::Result result = client_->send(request);
        ASSERT_TRUE(result) << c.method << " " << c.path;
        EXPECT_EQ(result->status, c.status) << c.method << " " << c.path;
        // Checked whatever the status, so an error page that carried the outside file's text would
        // fail too.
        EXPECT_EQ(result->body.find("outside the site"), std::string::npos);
    }
}

TEST_F(SiteServerTest, StoresAGoodBatchAndRefusesBadOnesWithNothingStored)
{
    httplib::Result stored = Post(kGoodBatch);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->status, 204);
    // An ASSERT, since the next line indexes the first entry and must not run on an empty log.
    ASSERT_EQ(log_.ReadAll().size(), 1u);
    EXPECT_EQ(log_.ReadAll()[0].values["device"]["advertisingId"], "6f1c2a9e");

    // The record has a time but no service or call.
    httplib::Result malformed = Post(R"({"advertisingId": "x", "session": "s", "records": [{"time": 1}]})");
    ASSERT_TRUE(malformed);
    EXPECT_EQ(malformed->status, 400);
    // One byte over the limit. Spaces alone are not valid JSON either, so 413 instead of 400 shows
    // that size decides first.
    httplib::Result large = Post(std::string(ziprun::EventBatch::kMaxBytes + 1, ' '));
    ASSERT_TRUE(large);
    EXPECT_EQ(large->status, 413);
    EXPECT_EQ(log_.ReadAll().size(), 1u);
}

TEST_F(SiteServerTest, RefusesAFloodOfBatchesWithRetryAfter)
{
    int stored = 0;
    int status = 0;
    std::string retryAfter;
    // The gate refills while requests run, so the refusal may come later than the first post after
    // the burst. Twice the burst bounds the loop, and if no 429 came by then the status check
    // below fails.
    for (int i = 0; i < 2 * static_cast<int>(ziprun::FloodGate::kBurst) && status != 429; ++i)
    {
        httplib::Result answer = Post(kGoodBatch);
        ASSERT_TRUE(answer);
        status = answer->status;
        // Overwritten by each answer, so after the loop it belongs to the last one, the refusal.
        retryAfter = answer->get_header_value("Retry-After");
        stored += status == 204 ? 1 : 0;
    }
    EXPECT_EQ(status, 429);
    EXPECT_FALSE(retryAfter.empty());
    // The burst, plus what the gate refilled while the requests ran.
    EXPECT_GE(stored, static_cast<int>(ziprun::FloodGate::kBurst));
    // Equal counts show that the refused batch left nothing in the log.
    EXPECT_EQ(log_.ReadAll().size(), static_cast<size_t>(stored));
}

TEST_F(SiteServerTest, SaysWhenThePortIsInUse)
{
    ziprun::SiteServer second(site_, nullptr);
    // SetUp's server still holds port_, so this bind has to fail, and the error must name the
    // reason.
    zr::Result<int> port = second.Bind("127.0.0.1", port_);
    ASSERT_FALSE(port);
    EXPECT_NE(port.Error().find("is in use"), std::string::npos) << port.Error();
}
} // namespace
} // namespace servetest
