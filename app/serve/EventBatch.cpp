/*
 * Turns the body of a request into a batch of records that is either complete or refused, then
 * copies it into the event log. Parse checks size, then JSON, then the page's ids, then hands each
 * record to ReadRecord, and the first problem ends the work with a status and a reason. Since
 * AppendTo is a method of the finished batch, a refused body has nothing to append.
 */
#include "EventBatch.h"

#include "engine/core/JsonFile.h"
#include "engine/storage/EventLog.h"
#include "services/LocalServices.h"

#include <algorithm>
#include <cmath>

namespace ziprun
{
namespace
{
// Ids and call names: letters, digits and - _ . : only, so that nothing odd reaches a terminal.
bool PlainName(const nlohmann::json& value)
{
    if (!value.is_string())
        return false;
    // get_ref throws on a value of another type, so the string check above has to come first.
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty() || text.size() > EventBatch::kMaxNameBytes)
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.' || c == ':';
    });
}

bool KnownService(const nlohmann::json& value)
{
    if (!value.is_string())
        return false;
    const auto& names = services::LocalServices::kServiceNames;
    return std::find(names.begin(), names.end(), value.get_ref<const std::string&>()) != names.end();
}
} // namespace

// Returns an empty string on success, otherwise a fixed sentence that quotes nothing from the
// record. `record` is assigned only after the last check, so a refused item leaves it as it was.
std::string EventBatch::ReadRecord(const nlohmann::json& item, EventBatchRecord& record)
{
    if (!item.is_object())
        return "a record is not an object";
    auto time = item.find("time");
    // The order matters: get<double> throws on a value that is not a number. Zero and
    // kMaxTimeSeconds itself (31536000) still pass.
    if (time == item.end() || !time->is_number() || !std::isfinite(time->get<double>()) || time->get<double>() < 0.0 ||
        time->get<double>() > kMaxTimeSeconds)
        return "a record's time is not a number of seconds";
    auto service = item.find("service");
    if (service == item.end() || !KnownService(*service))
        return "a record names no known service";
    auto call = item.find("call");
    if (call == item.end() || !PlainName(*call))
        return "a record's call is not a plain name";
    auto values = item.find("values");
    if (values == item.end() || !values->is_object())
        return "a record's values are not an object";
    // AppendTo writes this key itself and would silently replace what the page had put there.
    if (values->contains(kDeviceKey))
        return "a record's values already name a device";
    record = {time->get<double>(), service->get<std::string>(), call->get<std::string>(), *values};
    return "";
}

std::variant<EventBatch, EventBatch::Refusal> EventBatch::Parse(std::string_view body)
{
    // Measured before parsing, so an oversized body costs no JSON work.
    if (body.size() > kMaxBytes)
        return Refusal{413, "the batch is larger than " + std::to_string(kMaxBytes) + " bytes"};
    zr::ProblemList problems;
    std::optional<nlohmann::json> document = zr::JsonFile::Parse(body, "batch", problems);
    if (!document)
        return Refusal{400, "the batch is not JSON"};
    if (!document->is_object())
        return Refusal{400, "the batch is not an object"};
    EventBatch batch;
    auto id = document->find("advertisingId");
    auto session = document->find("session");
    if (id == document->end() || !PlainName(*id) || session == document->end() || !PlainName(*session))
        return Refusal{400, "the batch names no plain advertising id and session"};
    auto records = document->find("records");
    if (records == document->end() || !records->is_array() || records->empty())
        return Refusal{400, "the batch holds no list of records"};
    // Checked before the resize below, which takes its length from the request.
    if (records->size() > kMaxRecords)
        return Refusal{413, "the batch holds more than " + std::to_string(kMaxRecords) + " records"};
    batch.advertisingId_ = id->get<std::string>();
    batch.session_ = session->get<std::string>();
    batch.records_.resize(records->size());
    // Records are counted from 1 in the reason, so a fault in the first one ends in "(record 1)".
    for (size_t i = 0; i < records->size(); ++i)
        if (std::string problem = ReadRecord((*records)[i], batch.records_[i]); !problem.empty())
            return Refusal{400, problem + " (record " + std::to_string(i + 1) + ")"};
    return batch;
}

void EventBatch::AppendTo(zr::EventLog& log) const
{
    const nlohmann::json device = {{"advertisingId", advertisingId_}, {"session", session_}};
    for (const EventBatchRecord& record : records_)
    {
        // A copy, because the batch is const here and Records() must keep showing the values
        // without the device.
        nlohmann::json values = record.values;
        values[kDeviceKey] = device;
        log.Append(record.time, record.service, record.call, values);
    }
}
} // namespace ziprun
