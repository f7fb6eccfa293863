#include "services/EventLogPrinter.h"

#include "engine/storage/MemoryEventLog.h"

#include <gtest/gtest.h>

#include <sstream>

using services::EventLogPrinter;

class EventLogPrinterTest : public ::testing::Test
{
protected:
    EventLogPrinterTest()
    {
        log.Append(0.5, "analytics", "progression", {{"status", "start"}, {"progression1", "Level_7"}});
        log.Append(1.25, "marketing", "levelEvent", {{"kind", "levelStart"}});
    }

    std::string Run(EventLogPrinter::Options options)
    {
        std::ostringstream out;
        // The result of 0 is checked for each use, including those where no event matches or the
        // log is empty.
        EXPECT_EQ(EventLogPrinter::Run(log, options, out), 0);
        return out.str();
    }

    zr::MemoryEventLog log;
};

TEST_F(EventLogPrinterTest, TableHasAHeaderAndOneAlignedLinePerRecord)
{
    std::string table = Run({});
    std::istringstream lines(table);
    std::string header, first, second, extra;
    std::getline(lines, header);
    std::getline(lines, first);
    std::getline(lines, second);
    // A failing fourth read proves that there is one header and two records, with no trailing
    // line.
    EXPECT_FALSE(std::getline(lines, extra));
    // Columns are as wide as their longest cell plus two spaces: "analytics" has 9 characters, so
    // "service" is followed by four spaces.
    EXPECT_EQ(header.rfind("#  time   service    call", 0), 0u) << header;
    EXPECT_EQ(first.rfind("1  0.500  analytics  progression", 0), 0u) << first;
    // The JSON library sorts object keys, so progression1 comes first although status was given
    // first.
    EXPECT_NE(first.find(R"({"progression1":"Level_7","status":"start"})"), std::string::npos);
    EXPECT_EQ(second.find("levelEvent"), header.find("call"));
}

TEST_F(EventLogPrinterTest, ServiceFilterAndJson)
{
    // The options are, in order, JSON output, the service to show (empty for all) and clearing.
    std::string only = Run({false, "marketing", false});
    EXPECT_EQ(only.find("analytics"), std::string::npos);
    EXPECT_NE(only.find("levelEvent"), std::string::npos);

    nlohmann::json parsed = nlohmann::json::parse(Run({true, "", false}));
    ASSERT_TRUE(parsed.is_array());
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[1]["sequence"], 2);
    EXPECT_EQ(parsed[1]["service"], "marketing");
    EXPECT_EQ(parsed[0]["values"]["progression1"], "Level_7");

    EXPECT_EQ(Run({false, "ads", false}), "No events of service \"ads\".\n");
}

TEST_F(EventLogPrinterTest, ClearEmptiesTheLog)
{
    EXPECT_EQ(Run({false, "", true}), "The event log is now empty.\n");
    EXPECT_TRUE(log.ReadAll().empty());
    EXPECT_EQ(Run({}), "The event log is empty.\n");
}

TEST_F(EventLogPrinterTest, ControlCharactersFromTheFileAreEscaped)
{
    // A raw line break in a call name would split its row, and an escape character could steer the
    // terminal.
    log.Append(2.0, "ads\x1b[31m", "call\nbroken", {{"v", "a\tb"}});
    std::string table = Run({});
    EXPECT_EQ(table.find('\x1b'), std::string::npos);
    EXPECT_NE(table.find("ads\\x1b[31m"), std::string::npos);
    EXPECT_NE(table.find("call\\x0abroken"), std::string::npos);
    // One header and three records; an unescaped break would make it five.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 4);
}

// Streamed element by element, the document is the one a dump of the whole array gives.
TEST_F(EventLogPrinterTest, StreamedJsonIsTheWholeArraysDocument)
{
    // Nested values show whether the indentation is right at depth, where a document put together
    // piece by piece could differ.
    log.Append(3.0, "ads", "nested", {{"list", {1, {{"deep", true}}}}});
    nlohmann::json whole = nlohmann::json::array();
    for (const zr::EventRecord& r : log.ReadAll())
        whole.push_back({{"sequence", r.sequence},
                         {"gameTime", r.gameTime},
                         {"service", r.service},
                         {"call", r.call},
                         {"values", r.values}});
    EXPECT_EQ(Run({true, "", false}), whole.dump(2) + "\n");
    log.Clear();
    // An empty log is still a valid JSON document here, not the sentence the table form prints.
    EXPECT_EQ(Run({true, "", false}), "[]\n");
}

TEST_F(EventLogPrinterTest, FollowPrintsEachRecordOnceAsItArrives)
{
    std::ostringstream out;
    int looks = 0;
    EventLogPrinter::Options options;
    options.service = "analytics";
    EventLogPrinter::Follow(log, options, out, [&] {
        // Between looks a phone's batch arrives: two records, one of another service.
        if (++looks == 1)
        {
            log.Append(2.0, "analytics", "progression", {{"status", "complete"}});
            log.Append(2.0, "ads", "loadInterstitial", nlohmann::json::object());
        }
        return looks < 3;
    });
    EXPECT_EQ(out.str(), "1  0.500  analytics  progression  {\"progression1\":\"Level_7\",\"status\":\"start\"}\n"
                         "3  2.000  analytics  progression  {\"status\":\"complete\"}\n");

    std::ostringstream json;
    options.json = true;
    EventLogPrinter::Follow(log, options, json, [] { return false; });
    std::istringstream lines(json.str());
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(nlohmann::json::parse(line)["values"]["status"], "start");
    std::getline(lines, line);
    EXPECT_EQ(nlohmann::json::parse(line)["sequence"], 3);
}
