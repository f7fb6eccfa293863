// TweenText: rounding happens on decimal forms, never on binary fractions, so that the
// text shows what the number reads as.
#include "game/tween/detail/TweenText.h"

#include "engine/core/Assert.h"
#include "engine/core/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace game
{
std::string TweenText::Fixed(float value, int decimals) { return zr::NumberFormat::Fixed(value, decimals); }

std::string TweenText::WholeNumber(float value) { return zr::NumberFormat::Fixed(std::trunc(double(value)), 0); }

std::string TweenText::MinutesSeconds(float seconds)
{
    ZR_ASSERT(std::isfinite(seconds) && seconds >= 0.0f, "MinutesSeconds takes a finite duration");
    const double milliseconds = std::round(double(seconds) * 1000.0);
    const double wholeSeconds = std::floor(milliseconds / 1000.0);
    const int secondsPart = int(std::fmod(wholeSeconds, 60.0));
    const int minutesPart = int(std::fmod(std::floor(wholeSeconds / 60.0), 60.0));
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", minutesPart, secondsPart);
    return text;
}
} // namespace game
