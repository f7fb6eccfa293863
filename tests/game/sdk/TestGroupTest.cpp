#include "game/sdk/VornikSDKBehavior.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace game
{
using Vornik::VornikSDKBehavior;

namespace
{
struct GroupCase
{
    std::string id;
    std::optional<int32_t> group; // nullopt: the id cannot place the install
};

const GroupCase kGroupCases[] = {
    {"38400000-8cf0-11bd-b23e-10b96e40f000", 1},
    {"38400000-8cf0-11bd-b23e-10b96e40ffff", 1},
    {"38400000-8cf0-11bd-b23e-10b96e400abc", 1},
    {"38400000-8cf0-11bd-b23e-10b96e400ABC", 1},
    {"38400000-8cf0-11bd-b23e-10b96e400001", 2},
    {"38400000-8cf0-11bd-b23e-10b96e40000a", 2},
    {"38400000-8cf0-11bd-b23e-10b96e40000A", 2},
    {"38400000-8cf0-11bd-b23e-10b96e400002", 3},
    {"38400000-8cf0-11bd-b23e-10b96e400d0d", 3},
    {"38400000-8cf0-11bd-b23e-10b96e400D0D", 3},
    {"", 1},                                     // the empty text
    {"00000000-0000-0000-0000-000000000000", 1}, // limited ad tracking
    {"abc", 1},                                  // exactly three characters
    {"x ab", 1},                                 // white space before the digits: 0xab = 171
    {"xab ", 1},                                 // and after
    {"a", std::nullopt},
    {"ab", std::nullopt},
    {"xyz", std::nullopt},
    {"10g", std::nullopt},
    {"1 2", std::nullopt}, // white space between digits
    {"   ", std::nullopt},
    {"-12", std::nullopt},
};
} // namespace

TEST(TestGroup, LastThreeHexadecimalCharactersModThreePlusOne)
{
    for (const GroupCase& c : kGroupCases)
        EXPECT_EQ(VornikSDKBehavior::GetTestGroup(c.id), c.group) << "id \"" << c.id << "\"";
}
} // namespace game
