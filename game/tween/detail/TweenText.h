// TweenText: the texts that the timed routines make from numbers, in the device's number
// format (its decimal separator, through NumberFormat).
// - Fixed: a float rounded to `decimals` places, ties away from zero on the float's own
//   shortest decimal form (0.35f, whose exact binary value lies just below 0.35, still
//   gives "0.4"), as a player reading the number expects.
// - WholeNumber: the value with its fraction dropped (toward zero), in plain digits.
// - MinutesSeconds: a duration rounded to the nearest millisecond as "mm:ss", whole
//   hours dropped (3725 s gives "02:05"); the seconds must be finite and not negative.
#pragma once

#include <string>

namespace game
{
class TweenText
{
public:
    static std::string Fixed(float value, int decimals);
    static std::string WholeNumber(float value);
    static std::string MinutesSeconds(float seconds);
};
} // namespace game
