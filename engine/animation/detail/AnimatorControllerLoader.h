// AnimatorControllerLoader: reads an animation controller asset (JSON, format in
// docs/animation-format.md) and checks all of it before building anything. A controller
// with any problem is refused whole, with every problem added to the caller's ProblemList,
// each naming the file, the place (state, track, key, parameter, transition, condition)
// and what was expected (a text that is not JSON: the line and column).
// Outside input never asserts: only a controller that passed every check is built.
#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/ProblemList.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace zr
{
class AnimatorControllerLoader
{
public:
    static constexpr size_t kMaxFileBytes = 1024 * 1024; // shipped controllers are a few KiB

    // Empty when refused, with every problem added to `problems`; `source` names the
    // document in each of them (usually its file path).
    static AnimatorControllerRef Parse(const nlohmann::json& document, const std::string& source,
                                       ProblemList& problems);
    static AnimatorControllerRef ParseText(const std::string& text, const std::string& source, ProblemList& problems);
    // Reads the file at `path`; `shown` names it in problems and as the controller's source
    // (the name a designer knows it by, relative to the assets folder).
    static AnimatorControllerRef LoadFile(const std::string& path, const std::string& shown, ProblemList& problems);
};
} // namespace zr
