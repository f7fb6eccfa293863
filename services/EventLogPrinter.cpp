#include "services/EventLogPrinter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ostream>

namespace services
{
namespace
{
constexpr size_t kColumns = 5;
using Row = std::array<std::string, kColumns>;

std::string Printable(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
        {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", unsigned(byte));
            out += escaped;
        }
        else
            out += c;
    }
    return out;
}

std::string Seconds(double time)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", time);
    return text;
}

std::string ValuesText(const nlohmann::json& values)
{
    return Printable(values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AppendRow(std::string& out, const Row& row, const std::array<size_t, kColumns>& widths)
{
    std::string line;
    for (size_t i = 0; i < kColumns; ++i)
    {
        line += row[i];
        if (i + 1 < kColumns)
            line += std::string(widths[i] - row[i].size() + 2, ' ');
    }
    out += line + "\n";
}
} // namespace

std::string EventLogPrinter::Table(const std::vector<zr::EventRecord>& records)
{
    std::vector<Row> rows;
    rows.push_back({"#", "time", "service", "call", "values"});
    for (const zr::EventRecord& r : records)
        rows.push_back({std::to_string(r.sequence), Seconds(r.gameTime), Printable(r.service), Printable(r.call),
                        ValuesText(r.values)});
    std::array<size_t, kColumns> widths{};
    for (const Row& row : rows)
        for (size_t i = 0; i < kColumns; ++i)
            widths[i] = std::max(widths[i], row[i].size());
    std::string out;
    for (const Row& row : rows)
        AppendRow(out, row, widths);
    return out;
}

std::string EventLogPrinter::Json(const std::vector<zr::EventRecord>& records)
{
    nlohmann::json list = nlohmann::json::array();
    for (const zr::EventRecord& r : records)
        list.push_back({{"sequence", r.sequence},
                        {"gameTime", r.gameTime},
                        {"service", r.service},
                        {"call", r.call},
                        {"values", r.values}});
    return list.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

int EventLogPrinter::Run(zr::EventLog& log, const Options& options, std::ostream& out)
{
    if (options.clear)
    {
        log.Clear();
        out << "The event log is now empty.\n";
        return 0;
    }
    std::vector<zr::EventRecord> records = options.service.empty() ? log.ReadAll() : log.Read(options.service);
    if (options.json)
        out << Json(records);
    else if (records.empty())
        out << (options.service.empty() ? std::string("The event log is empty.\n")
                                        : "No events of service \"" + Printable(options.service) + "\".\n");
    else
        out << Table(records);
    return 0;
}
} // namespace services
