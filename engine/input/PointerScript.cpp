/*
 * Turns JSON into a checked list of pointer events. Text and file loading both end in Parse, which
 * makes one ScriptReader per document; its refused_ flag, set by each reported problem, decides at
 * the end whether a script comes out. The screen is read before the events because positions are
 * checked against it, and the events are read in list order because lastTime_ and held_ carry over
 * from one to the next.
 */
#include "engine/input/PointerScript.h"

#include "engine/core/Assert.h"
#include "engine/core/JsonFile.h"

#include <sstream>

namespace zr
{
namespace
{
using Json = nlohmann::json;

// Stream formatting keeps messages short: 0.5 prints as 0.5, where std::to_string would print
// 0.500000.
std::string Number(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// Reads events in order, keeping the pointer's held state as the script would leave it,
// so that a press while held or a release while up is seen where it happens.
class ScriptReader
{
public:
    ScriptReader(std::string source, ProblemList& problems) : source_(std::move(source)), problems_(problems) {}

    // The script, or empty after reporting every problem of the document.
    std::optional<PointerScript> Script(const Json& document);

private:
    // `where` is the event (and the key inside it), or empty for the document as a whole.
    void Problem(const std::string& where, const std::string& what)
    {
        problems_.Add({source_, where, {}, what});
        // Reading goes on after a problem, so one pass can list several; the flag only makes
        // Script return nothing at the end.
        refused_ = true;
    }
    glm::ivec2 Screen(const Json& document);
    std::vector<PointerEvent> Events(const Json& document, glm::ivec2 screen);
    std::optional<double> Time(const Json& v, const std::string& where);
    std::optional<PointerEvent::Kind> Kind(const Json& v, const std::string& where);
    std::optional<glm::vec2> Position(const Json& v, const std::string& where, glm::ivec2 screen);
    std::optional<PointerEvent> Event(const Json& v, const std::string& where, glm::ivec2 screen);

    std::string source_;
    ProblemList& problems_;
    bool refused_ = false;
    // The last accepted "t". An event whose time is refused leaves it alone, so later events are
    // still measured against a good time.
    double lastTime_ = 0.0;
    bool held_ = false;
};

std::optional<PointerScript> ScriptReader::Script(const Json& document)
{
    if (!document.is_object())
    {
        Problem("", "expected an object with \"events\"");
        return std::nullopt;
    }
    for (const auto& [key, value] : document.items())
        if (key != "screen" && key != "events")
            Problem("", "unknown key \"" + key + "\" (expected \"screen\" and \"events\")");
    glm::ivec2 screen = Screen(document);
    std::vector<PointerEvent> events = Events(document, screen);
    // Refused events are left out of the list, so it may have gaps here; a single problem, even an
    // unknown key, therefore drops the whole script.
    if (refused_)
        return std::nullopt;
    return PointerScript(screen, std::move(events));
}

glm::ivec2 ScriptReader::Screen(const Json& document)
{
    if (!document.contains("screen"))
        return PointerScript::kDefaultScreen;
    const Json& s = document["screen"];
    // The order of the tests matters: shape and types come first, since get throws on a value that
    // is not a number. The range is tested in 64 bits because a narrowing to int could hide a bad
    // size: 4294967297 would become 1.
    bool ok = s.is_array() && s.size() == 2 && s[0].is_number_integer() && s[1].is_number_integer() &&
              s[0].get<int64_t>() > 0 && s[1].get<int64_t>() > 0 && s[0].get<int64_t>() <= 65536 &&
              s[1].get<int64_t>() <= 65536;
    if (!ok)
    {
        Problem("\"screen\"", "expected [width, height] in whole pixels, each 1 to 65536");
        // The script is already refused; a usable size lets the events still be checked for
        // problems of their own.
        return PointerScript::kDefaultScreen;
    }
    return {s[0].get<int>(), s[1].get<int>()};
}

std::vector<PointerEvent> ScriptReader::Events(const Json& document, glm::ivec2 screen)
{
    std::vector<PointerEvent> events;
    if (!document.contains("events") || !document["events"].is_array())
    {
        Problem("\"events\"", "expected a list of events");
        return events;
    }
    const Json& list = document["events"];
    // The index counts from 0 and includes refused events, so it matches the place in the
    // document's list.
    for (size_t i = 0; i < list.size(); ++i)
        if (auto event = Event(list[i], "event " + std::to_string(i), screen))
            events.push_back(*event);
    return events;
}

std::optional<PointerEvent> ScriptReader::Event(const Json& v, const std::string& where, glm::ivec2 screen)
{
    if (!v.is_object())
    {
        Problem(where, "expected an object such as {\"t\": 0.5, \"press\": [540, 960]}");
        return std::nullopt;
    }
    // Both are read before either result is tested, so an event with a bad time and a bad kind
    // reports both.
    auto time = Time(v, where);
    auto kind = Kind(v, where);
    if (!time || !kind)
        return std::nullopt;
    PointerEvent event{*time, *kind, glm::vec2(0.0f)};
    if (*kind == PointerEvent::Kind::Release)
    {
        if (v["release"] != true)
            Problem(where, "\"release\" expected true");
        else if (!held_)
            Problem(where, "release while the pointer is up");
        // Cleared even after a problem, so that one faulty release does not make the next press
        // look wrong too.
        held_ = false;
        return event;
    }
    const char* key = *kind == PointerEvent::Kind::Press ? "press" : "move";
    auto position = Position(v[key], where + ": \"" + key + "\"", screen);
    if (*kind == PointerEvent::Kind::Press && held_)
        Problem(where, "press while the pointer is already held");
    // Updated before the position is tested: a press at a bad position still counts as held, and
    // its later release is not reported as a second problem.
    held_ = held_ || *kind == PointerEvent::Kind::Press;
    if (!position)
        return std::nullopt;
    event.position = *position;
    return event;
}

std::optional<double> ScriptReader::Time(const Json& v, const std::string& where)
{
    if (!v.contains("t"))
    {
        Problem(where, "missing \"t\" (seconds of game time)");
        return std::nullopt;
    }
    if (!v["t"].is_number() || v["t"].get<double>() < 0.0)
    {
        Problem(where, "\"t\" expected a number of seconds, 0 or more");
        return std::nullopt;
    }
    double t = v["t"].get<double>();
    // Equal times pass, so several events may share one moment. After 2.0, a 1.5 is refused and
    // the next event must still be at 2.0 or later.
    if (t < lastTime_)
    {
        Problem(where, "\"t\" " + Number(t) + " is before the previous event's " + Number(lastTime_) +
                           " (times must not go back)");
        return std::nullopt;
    }
    lastTime_ = t;
    return t;
}

std::optional<PointerEvent::Kind> ScriptReader::Kind(const Json& v, const std::string& where)
{
    std::optional<PointerEvent::Kind> kind;
    // Counts the known kinds, since `kind` keeps just the last one seen and is meaningful only
    // when the count is 1. An unknown key is not counted, so an event with "t" and "tap" reports
    // both the unknown key and the lack of a kind.
    int kinds = 0;
    for (const auto& [key, value] : v.items())
    {
        if (key == "t")
            continue;
        if (key == "press" || key == "move" || key == "release")
        {
            ++kinds;
            kind = key == "press"  ? PointerEvent::Kind::Press
                   : key == "move" ? PointerEvent::Kind::Move
                                   : PointerEvent::Kind::Release;
        }
        else
            Problem(where, "unknown event kind \"" + key + "\" (expected \"press\", \"move\" or \"release\")");
    }
    if (kinds == 1)
        return kind;
    Problem(where, kinds == 0 ? "expected one of \"press\", \"move\" or \"release\""
                              : "expected only one of \"press\", \"move\" or \"release\"");
    return std::nullopt;
}

std::optional<glm::vec2> ScriptReader::Position(const Json& v, const std::string& where, glm::ivec2 screen)
{
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    {
        Problem(where, "expected a position [x, y] in pixels");
        return std::nullopt;
    }
    glm::vec2 p(v[0].get<float>(), v[1].get<float>());
    // The edges belong to the screen: on 1080 x 1920 the position [1080, 1920] passes and [1080.5,
    // 0] is refused.
    if (p.x < 0.0f || p.y < 0.0f || p.x > float(screen.x) || p.y > float(screen.y))
    {
        Problem(where, "position [" + Number(p.x) + ", " + Number(p.y) + "] is outside the screen (" +
                           std::to_string(screen.x) + " x " + std::to_string(screen.y) + ")");
        return std::nullopt;
    }
    return p;
}
} // namespace

PointerScript::PointerScript(glm::ivec2 screen, std::vector<PointerEvent> events)
    : screen_(screen), events_(std::move(events))
{
    // Scripts built in code come through here without a ScriptReader; only the screen size and the
    // time order are asserted, not the press and release order or the positions.
    ZR_ASSERT(screen_.x > 0 && screen_.y > 0, "a screen has a size");
    for (size_t i = 1; i < events_.size(); ++i)
        ZR_ASSERT(events_[i].time >= events_[i - 1].time, "pointer events are in time order");
}

std::optional<PointerScript> PointerScript::Parse(const Json& document, const std::string& source,
                                                  ProblemList& problems)
{
    // A fresh reader for each document, so that held state, last time and refusal start clean.
    return ScriptReader(source, problems).Script(document);
}

std::optional<PointerScript> PointerScript::ParseText(const std::string& text, const std::string& source,
                                                      ProblemList& problems)
{
    std::optional<Json> document = JsonFile::Parse(text, source, problems);
    if (!document)
        return std::nullopt;
    return Parse(*document, source, problems);
}

std::optional<PointerScript> PointerScript::LoadFile(const std::string& path, ProblemList& problems)
{
    std::optional<Json> document = JsonFile::Read(path, path, kMaxFileBytes, problems);
    if (!document)
        return std::nullopt;
    return Parse(*document, path, problems);
}
} // namespace zr
