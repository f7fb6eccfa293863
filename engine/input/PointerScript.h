// PointerScript: a timed list of pointer events read from JSON, the input of
// `ziprun sim --input FILE`:
//   {"screen": [1080, 1920],
//    "events": [{"t": 0.5, "press": [540, 960]}, {"t": 1.0, "move": [640, 960]},
//               {"t": 2.0, "release": true}]}
// Times are seconds of game time; positions are pixels from the bottom-left corner;
// "screen" is optional (`kDefaultScreen`). A script is checked whole before use and
// refused with every problem added to the caller's ProblemList, each naming the file and
// the event index (a text that is not JSON: the line and column). A script that
// loads is consistent: times never go back, a press comes only while up, a release only
// while held, every position lies on the screen.
#pragma once

#include "engine/core/Input.h"
#include "engine/core/ProblemList.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zr
{
struct PointerEvent
{
    enum class Kind
    {
        Press,
        Move,
        Release
    };

    double time = 0.0;
    Kind kind = Kind::Move;
    glm::vec2 position{0.0f}; // press and move
};

class PointerScript
{
public:
    static constexpr glm::ivec2 kDefaultScreen = PointerState::kDefaultScreen;
    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024; // some 400,000 events

    PointerScript(glm::ivec2 screen, std::vector<PointerEvent> events);

    // Empty when refused, with every problem added to `problems`; `source` names the
    // document in each of them (usually its file path).
    static std::optional<PointerScript> Parse(const nlohmann::json& document, const std::string& source,
                                              ProblemList& problems);
    static std::optional<PointerScript> ParseText(const std::string& text, const std::string& source,
                                                  ProblemList& problems);
    static std::optional<PointerScript> LoadFile(const std::string& path, ProblemList& problems);

    glm::ivec2 Screen() const { return screen_; }
    const std::vector<PointerEvent>& Events() const { return events_; }
    // Time of the last event (0 without events).
    double Duration() const { return events_.empty() ? 0.0 : events_.back().time; }

private:
    glm::ivec2 screen_;
    std::vector<PointerEvent> events_;
};
} // namespace zr
