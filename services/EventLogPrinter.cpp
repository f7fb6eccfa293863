/*
 * Prints the event log as an aligned table, as a JSON array, or as a running list of single lines.
 * Run picks between clearing, Json and Table, while Follow is a separate entry that visits the log
 * again and again. The text forms share RowOf, which turns a record into five printable cells, and
 * all output is written from inside the log's visitor, one record at a time.
 */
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
    // Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable. A tab becomes the four
    // characters \x09.
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        // Where char is signed, bytes of 0x80 and above are negative and would count as below 0x20
        // without this cast.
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
    // dump escapes control characters below 0x20 inside strings but leaves 0x7f as it is, which
    // Printable then catches. The replace handler swaps invalid UTF-8 for a replacement character,
    // where the default handler would throw.
    return Printable(values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

Row RowOf(const zr::EventRecord& r)
{
    // The order of the cells must match kHeader.
    return {std::to_string(r.sequence), Seconds(r.gameTime), Printable(r.service), Printable(r.call),
            ValuesText(r.values)};
}

void WriteRow(std::ostream& out, const Row& row, const std::array<size_t, kColumns>& widths)
{
    std::string line;
    for (size_t i = 0; i < kColumns; ++i)
    {
        line += row[i];
        // The subtraction is unsigned, so a width must never be smaller than its cell. With width
        // 5 and the cell "12" it adds 5 - 2 + 2 = 5 spaces. The last column gets no padding, which
        // avoids trailing blanks.
        if (i + 1 < kColumns)
            line += std::string(widths[i] - row[i].size() + 2, ' ');
    }
    out << line << '\n';
}

const Row kHeader{"#", "time", "service", "call", "values"};
} // namespace

void EventLogPrinter::Table(const zr::EventLog& log, const zr::EventFilter& filter, std::ostream& out)
{
    std::array<size_t, kColumns> widths{};
    // Starting from the header keeps its titles aligned even when the cells below are shorter.
    for (size_t i = 0; i < kColumns; ++i)
        widths[i] = kHeader[i].size();
    size_t records = 0;
    log.Visit(filter, [&](const zr::EventRecord& r) {
        const Row row = RowOf(r);
        for (size_t i = 0; i < kColumns; ++i)
            widths[i] = std::max(widths[i], row[i].size());
        ++records;
    });
    if (records == 0)
    {
        out << (filter.service.empty() ? std::string("The event log is empty.\n")
                                       : "No events of service \"" + Printable(filter.service) + "\".\n");
        return;
    }
    WriteRow(out, kHeader, widths);
    log.Visit(filter, [&](const zr::EventRecord& r) { WriteRow(out, RowOf(r), widths); });
}

// The same document as one dump of the whole array would give (indent 2), written
// element by element.
void EventLogPrinter::Json(const zr::EventLog& log, const zr::EventFilter& filter, std::ostream& out)
{
    bool first = true;
    out << '[';
    log.Visit(filter, [&](const zr::EventRecord& r) {
        const nlohmann::json element{{"sequence", r.sequence},
                                     {"gameTime", r.gameTime},
                                     {"service", r.service},
                                     {"call", r.call},
                                     {"values", r.values}};
        std::string text = element.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
        // Indented one level deeper, as inside the array.
        for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 3))
            text.replace(at, 1, "\n  ");
        out << (first ? "\n  " : ",\n  ") << text;
        first = false;
    });
    // With no records the output is "[]"; otherwise the closing bracket gets its own line.
    out << (first ? "]\n" : "\n]\n");
}

void EventLogPrinter::Follow(const zr::EventLog& log, const Options& options, std::ostream& out,
                             const std::function<bool()>& more)
{
    const zr::EventFilter filter{options.service, std::nullopt};
    int64_t shown = 0; // the newest sequence printed
    do
    {
        log.Visit(filter, [&](const zr::EventRecord& r) {
            // Each pass visits the log from the start, so this skips what was printed before:
            // after sequence 7, the next pass goes on at 8. It relies on records being visited in
            // rising sequence.
            if (r.sequence <= shown)
                return;
            shown = r.sequence;
            if (options.json)
                out << nlohmann::json{{"sequence", r.sequence},
                                      {"gameTime", r.gameTime},
                                      {"service", r.service},
                                      {"call", r.call},
                                      {"values", r.values}}
                           .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                    << '\n';
            else
            {
                const Row row = RowOf(r);
                out << row[0] << "  " << row[1] << "  " << row[2] << "  " << row[3] << "  " << row[4] << '\n';
            }
        });
        // Flushed before `more` waits, so a watcher sees the new lines at once.
        out.flush();
    } while (more());
}

int EventLogPrinter::Run(zr::EventLog& log, const Options& options, std::ostream& out)
{
    // clear wins over the other options: the whole log is emptied, even when a service is named.
    if (options.clear)
    {
        log.Clear();
        out << "The event log is now empty.\n";
        return 0;
    }
    const zr::EventFilter filter{options.service, std::nullopt};
    if (options.json)
        Json(log, filter, out);
    else
        Table(log, filter, out);
    return 0;
}
} // namespace services
