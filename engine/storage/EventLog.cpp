#include "engine/storage/EventLog.h"

#include "engine/core/Assert.h"

#include <cmath>

namespace zr
{
int64_t EventLog::Append(double gameTime, std::string_view service, std::string_view call,
                         const nlohmann::json& values)
{
    ZR_ASSERT(values.is_object(), "event values are one JSON object");
    ZR_ASSERT(std::isfinite(gameTime), "game time is a finite number of seconds");
    // replace: a stray byte of invalid UTF-8 in a value must not throw mid-game.
    const std::string text = values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return Store(gameTime, service, call, text);
}

nlohmann::json EventLog::ParseValues(const std::string& text)
{
    nlohmann::json values = nlohmann::json::parse(text, nullptr, false);
    return values.is_object() ? values : nlohmann::json(text);
}
} // namespace zr
