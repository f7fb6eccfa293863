// A page's batch of service records: a good one reaches the log whole, marked with the
// device; anything malformed or oversized is refused with its status and stores nothing.
#include "app/serve/EventBatch.h"

#include "engine/storage/MemoryEventLog.h"

#include <gtest/gtest.h>

#include <variant>

namespace servetest
{
namespace
{
using ziprun::EventBatch;

// The defaults make a record that is accepted, so each test changes only the part it is about.
nlohmann::json Record(const char* service = "analytics", const char* call = "levelStart")
{
    return {{"time", 1.5}, {"service", service}, {"call", call}, {"values", {{"level", "Level_1"}}}};
}

// The records are taken as any JSON value, not just an array, so that a test can also build a
// batch whose records are an object or empty.
nlohmann::json Batch(nlohmann::json records)
{
    return {{"advertisingId", "6f1c2a9e-0b7d-4c55-9a31-2e8f4d0c7b16"},
            {"session", "a1b2c3d4e5f60718"},
            {"records", std::move(records)}};
}

TEST(EventBatch, AppendsEveryRecordInOrderMarkedWithTheDevice)
{
    auto parsed = EventBatch::Parse(Batch({Record(), Record("ads", "loadInterstitial")}).dump());
    // std::get throws when the variant holds the other type, so a refusal has to end the test
    // here.
    ASSERT_TRUE(std::holds_alternative<EventBatch>(parsed));
    zr::MemoryEventLog log;
    std::get<EventBatch>(parsed).AppendTo(log);
    std::vector<zr::EventRecord> records = log.ReadAll();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].service, "analytics");
    EXPECT_EQ(records[0].call, "levelStart");
    EXPECT_DOUBLE_EQ(records[0].gameTime, 1.5);
    EXPECT_EQ(records[0].values["level"], "Level_1");
    // The page sends its id and session once for the batch. AppendTo copies them into the values
    // of each record under "device", so a stored record can be traced without its batch.
    EXPECT_EQ(records[0].values["device"]["advertisingId"], "6f1c2a9e-0b7d-4c55-9a31-2e8f4d0c7b16");
    EXPECT_EQ(records[0].values["device"]["session"], "a1b2c3d4e5f60718");
    EXPECT_EQ(records[1].service, "ads");
    EXPECT_EQ(records[1].call, "loadInterstitial");
}

TEST(EventBatch, RefusesAMalformedBatchWhole)
{
    // Each of these starts from a good batch or record and spoils one thing, so a refusal can only
    // come from that one fault.
    nlohmann::json noId = Batch({Record()});
    noId.erase("advertisingId");
    nlohmann::json oddSession = Batch({Record()});
    // A space and a terminal escape character: a session is not free text, so neither may get
    // through.
    oddSession["session"] = "a b\x1b[31m";
    nlohmann::json badTime = Record();
    badTime["time"] = -1;
    nlohmann::json stringTime = Record();
    stringTime["time"] = "1";
    nlohmann::json noValues = Record();
    noValues.erase("values");
    nlohmann::json deviceInValues = Record();
    // The "device" key belongs to what AppendTo adds. A page that fills it in itself is refused,
    // not overwritten.
    deviceInValues["values"]["device"] = "forged";
    const std::string longCall(EventBatch::kMaxNameBytes + 1, 'a');
    // Several batches put a good record before the bad one: the good one must not be accepted
    // alone. The last case is 200 nested arrays, which is valid JSON but no batch.
    const std::string cases[] = {
        "",
        "not json",
        "[1, 2]",
        "{\"records\": []}",
        noId.dump(),
        oddSession.dump(),
        Batch(nlohmann::json::array()).dump(),
        Batch(nlohmann::json::object()).dump(),
        Batch({Record("billing")}).dump(),
        Batch({Record("analytics", "level start")}).dump(),
        Batch({Record("analytics", longCall.c_str())}).dump(),
        Batch({Record(), badTime}).dump(),
        Batch({Record(), stringTime}).dump(),
        Batch({Record(), noValues}).dump(),
        Batch({Record(), deviceInValues}).dump(),
        Batch({Record(), 7}).dump(),
        std::string(200, '[') + std::string(200, ']'),
    };
    for (const std::string& body : cases)
    {
        auto parsed = EventBatch::Parse(body);
        ASSERT_TRUE(std::holds_alternative<EventBatch::Refusal>(parsed)) << body;
        EXPECT_EQ(std::get<EventBatch::Refusal>(parsed).status, 400) << body;
        EXPECT_FALSE(std::get<EventBatch::Refusal>(parsed).reason.empty());
    }
}

TEST(EventBatch, RefusesAnOversizedBatchAsTooLarge)
{
    nlohmann::json many = nlohmann::json::array();
    // The <= makes kMaxRecords + 1 records, one more than a batch may hold. Removing one further
    // down tests the limit itself.
    for (size_t i = 0; i <= EventBatch::kMaxRecords; ++i)
        many.push_back(Record());
    auto tooMany = EventBatch::Parse(Batch(many).dump());
    ASSERT_TRUE(std::holds_alternative<EventBatch::Refusal>(tooMany));
    EXPECT_EQ(std::get<EventBatch::Refusal>(tooMany).status, 413);

    nlohmann::json big = Record();
    // The padding alone is kMaxBytes long, so the JSON around it takes the body over the limit.
    // With a single record, the count cannot be the cause of the refusal.
    big["values"]["padding"] = std::string(EventBatch::kMaxBytes, 'x');
    auto tooBig = EventBatch::Parse(Batch({big}).dump());
    ASSERT_TRUE(std::holds_alternative<EventBatch::Refusal>(tooBig));
    EXPECT_EQ(std::get<EventBatch::Refusal>(tooBig).status, 413);

    many.erase(many.begin()); // exactly the most a batch may hold
    EXPECT_TRUE(std::holds_alternative<EventBatch>(EventBatch::Parse(Batch(many).dump())));
}
} // namespace
} // namespace servetest
