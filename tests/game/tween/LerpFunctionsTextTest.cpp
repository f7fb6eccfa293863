// The counters and countdown texts, and NumberToExponent, in the point and the comma
// locale. Routines run on a headless World at 60 frames per second.
#include "game/tween/LerpFunctions.h"

#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

#include "tests/game/tween/TweenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game
{
using namespace zr;

namespace
{
// The base fixture supplies the world, Start, Running and the owner that runs the routines. Each
// test adds only a counter object with its Text.
class LerpFunctionsTextTest : public tweentest::TweenFixture
{
protected:
    // Starts the routine and returns the text after every step that did not end it.
    std::vector<std::string> TextsShown(Routine routine, Text& text)
    {
        std::vector<std::string> shown;
        text.SetText("untouched");
        RoutineHandle handle = Start(std::move(routine));
        // The text is read before each step, so the first entry is what the routine wrote while
        // Start ran. A routine that ends inside Start gives an empty list, and the limit of 1000
        // frames keeps one that never ends from hanging the test.
        for (int frames = 0; Running(handle) && frames < 1000; ++frames)
        {
            shown.push_back(text.GetText());
            world.Step();
        }
        return shown;
    }

    GameObject& counter = world.CreateObject("Counter");
    Text& text = counter.AddComponent<Text>();
};

using Texts = std::vector<std::string>;
} // namespace

TEST_F(LerpFunctionsTextTest, ChangeNumberSmoothCountsInShrinkingStepsAndLandsOnItsTarget)
{
    struct Case
    {
        float from, to;
        Texts shown;
    };
    // The steps shrink from 11 at the start to 1 near the end, then the last one jumps straight to
    // the target: 97 to 100, and 2 to 5 in the short run.
    const Case cases[] = {
        {0.0f, 100.0f, {"11", "20", "29", "37", "45", "51", "57", "62", "67", "71", "75",
                        "78", "82", "84", "87", "89", "91", "93", "95", "96", "97", "100"}},
        {0.0f, 5.0f, {"1", "2", "5"}},
        {7.0f, 7.0f, {}}, // equal: writes nothing
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        EXPECT_EQ(TextsShown(LerpFunctions::ChangeNumberSmooth(counter, c.from, c.to), text), c.shown);
        // The step that ends the routine is not in the list, so this checks that it wrote nothing
        // after the last text shown.
        EXPECT_EQ(text.GetText(), c.shown.empty() ? "untouched" : c.shown.back());
    }
}

TEST_F(LerpFunctionsTextTest, TimeToTextShowsMinutesAndSecondsWithoutTheHours)
{
    struct Case
    {
        float seconds;
        const char* first; // nullptr: writes nothing
    };
    // 75.4 drops its fraction and gives 1 minute 15. 3725 is 1 hour, 2 minutes and 5 seconds, of
    // which only 02:05 remains.
    const Case cases[] = {{75.4f, "01:15"}, {3725.0f, "02:05"}, {0.0f, nullptr}, {-3.0f, nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        text.SetText("untouched");
        // No step follows, so the first text has to be written during Start itself.
        RoutineHandle handle = Start(LerpFunctions::TimeToText(text, c.seconds));
        EXPECT_EQ(text.GetText(), c.first ? c.first : "untouched");
        EXPECT_EQ(Running(handle), c.first != nullptr);
        owner.StopRoutine(handle);
    }
}

TEST_F(LerpFunctionsTextTest, CountdownsEndWithoutALastText)
{
    // 0.05 s is three frames: 0.05, 0.0333, 0.0167 are shown, then nothing is left.
    const Texts shown = TextsShown(LerpFunctions::TimeToText(text, 0.05f), text);
    // Subtracting float frame times from 0.05 can leave a tiny remainder, which costs one more
    // frame, so three or four texts are accepted.
    EXPECT_GE(shown.size(), 3u);
    EXPECT_LE(shown.size(), 4u);
    EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](const std::string& s) { return s == "00:00"; }));

    const Texts reloading = TextsShown(LerpFunctions::ReloadingTimer(text, 0.05f), text);
    ASSERT_GE(reloading.size(), 3u);
    EXPECT_EQ(reloading.front(), "0.1") << "0.05 rounds away from zero";
    EXPECT_EQ(reloading.back(), "0.0");
}

TEST_F(LerpFunctionsTextTest, ReloadingTimerShowsOneDecimalInTheDevicesSeparator)
{
    for (char separator : {'.', ','})
    {
        ScopedDecimalSeparator pinned(separator);
        RoutineHandle handle = Start(LerpFunctions::ReloadingTimer(text, 2.04f));
        EXPECT_EQ(text.GetText(), std::string("2") + separator + "0");
        world.Step();
        EXPECT_EQ(text.GetText(), std::string("2") + separator + "0") << "2.0233 after one frame";
        owner.StopRoutine(handle);
    }
}

TEST(NumberToExponent, ShortensLargeNumbersWithAThousandsSuffixInEitherLocale)
{
    struct Case
    {
        float value;
        const char* text; // with '.' as the separator
    };
    // 1000 stays plain while 1000.5 is already divided, to 1.0005. 999960 becomes 999.96, which
    // rounds to 1000.0 but keeps its K.
    const Case cases[] = {
        {1000.0f, "1000"},     {1000.5f, "1.0K"},   {1500.0f, "1.5K"},      {25000.0f, "25.0K"},
        {123456.0f, "123.5K"}, {1e6f, "1.0M"},      {2.5e9f, "2.5B"},       {1e15f, "1.0Q"},
        {1e18f, "1.0"},        {-2000.0f, "-2000"}, {999960.0f, "1000.0K"},
    };
    for (char separator : {'.', ','})
    {
        ScopedDecimalSeparator pinned(separator);
        for (const Case& c : cases)
        {
            std::string expected = c.text;
            // Texts without a separator, such as 1000, pass through unchanged and must read the
            // same in both locales.
            std::replace(expected.begin(), expected.end(), '.', separator);
            EXPECT_EQ(LerpFunctions::NumberToExponent(c.value), expected) << c.value << " with " << separator;
        }
    }
}
} // namespace game
