// This file's EM_JS block holds JavaScript, which the C++ layout would break.
// clang-format off

#include "PageEvents.h"

#include "engine/storage/EventLog.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

namespace ziprun
{
namespace
{
EM_JS(void, zr_service_records, (const char* id, const char* json), {
    if (Module.serviceRecords) Module.serviceRecords(UTF8ToString(id), JSON.parse(UTF8ToString(json)));
});
} // namespace

void PageEvents::AfterFrame(uint64_t frames)
{
    if (frames < lookedAt_ + kFramesBetweenLooks && lookedAt_ != 0)
        return;
    lookedAt_ = frames;
    nlohmann::json records = nlohmann::json::array();
    log_.Visit({}, [this, &records](const zr::EventRecord& record) {
        if (record.sequence <= lastSequence_)
            return;
        lastSequence_ = record.sequence;
        // The server takes values as an object only; anything else travels inside one.
        nlohmann::json values = record.values.is_object() ? record.values : nlohmann::json{{"value", record.values}};
        records.push_back({{"time", record.gameTime}, {"service", record.service}, {"call", record.call},
                           {"values", std::move(values)}});
    });
    if (!records.empty())
        zr_service_records(advertisingId_.c_str(), records.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}
} // namespace ziprun
