// HeadlessPlay: what `ziprun` does when there is no display. The autoplay bot plays the
// shipped levels in order (the boot scene's list) from a fresh start, tapping the win
// button after each win as a player would, and one line per level says how it went
// (time, kills, money, and the closest the rig came to a live threat).
// Everything lives in memory (progress, service events): the player's saved progress
// and event log are neither read nor touched, and nothing is left behind on disk. With no
// advertising id given (flag or environment) the tour uses a fixed one, so that the SDK
// layer starts as on a device and its test group is the same on every run.
#pragma once

#include <ostream>
#include <string>

namespace ziprun
{
inline constexpr const char* kHeadlessAdvertisingId = "00000000-0000-4000-8000-000000000001";

// The exit code: 0 when every level was won.
int PlayShippedLevels(std::ostream& out, const std::string& advertisingId);
} // namespace ziprun
