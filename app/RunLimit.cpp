// RunLimit: the whole text must match one form; trailing characters, signs on frame
// counts, negative or non-finite seconds and values past the caps are refused.
#include "RunLimit.h"

#include "CommandLineNumber.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <string_view>

namespace ziprun
{
namespace
{
// The game clock sums float frame times; a frame meant to land on T may read a hair below.
constexpr double kTimeTolerance = 1e-6;

bool ParseSeconds(std::string_view text, double& out)
{
    auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), out);
    return code == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(out) &&
           out >= 0.0 && out <= RunLimit::kMaxSeconds;
}
} // namespace

zr::Result<RunLimit> RunLimit::Parse(const std::string& text)
{
    std::string_view view(text);
    if (view == "end")
        return End();
    std::optional<uint64_t> frames =
        view.starts_with("frames:") ? ParseWholeNumber(view.substr(7), 0, kMaxFrames) : std::nullopt;
    if (frames)
        return Frames(*frames);
    double seconds = 0.0;
    if (view.starts_with("seconds:") && ParseSeconds(view.substr(8), seconds))
        return Seconds(seconds);
    return zr::Result<RunLimit>::Failure("--until \"" + text + "\" is none of end, frames:N (a whole number up to " +
                                         std::to_string(kMaxFrames) + ") or seconds:T (seconds from 0 to " +
                                         std::to_string(int(kMaxSeconds)) + ")");
}

bool RunLimit::Reached(uint64_t frames, double gameTime, bool ended) const
{
    switch (kind_)
    {
    case Kind::End: return ended || frames >= frames_;
    case Kind::Frames: return frames >= frames_;
    case Kind::Seconds: return gameTime + kTimeTolerance >= seconds_;
    }
    return true;
}

std::string RunLimit::Text() const
{
    switch (kind_)
    {
    case Kind::End: return "end";
    case Kind::Frames: return "frames:" + std::to_string(frames_);
    case Kind::Seconds: return "seconds:" + nlohmann::json(seconds_).dump(); // shortest, always with '.'
    }
    return "end";
}
} // namespace ziprun
