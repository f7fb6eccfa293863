// AnimatorControllerLoader: reads an animation controller asset (JSON, format in
// docs/animation-format.md) and checks all of it before building anything. A controller
// with any problem is refused whole, with every problem listed, each naming the file, the
// place (state, track, key, parameter, transition, condition) and what was expected.
// Outside input never asserts: only a controller that passed every check is built.
#pragma once

#include "engine/animation/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace zr
{
struct ControllerLoadResult
{
    AnimatorControllerRef controller; // empty when refused
    std::vector<std::string> problems;
};

class AnimatorControllerLoader
{
public:
    static constexpr size_t kMaxFileBytes = 1024 * 1024; // shipped controllers are a few KiB

    // `source` names the document in every problem (usually its file path).
    static ControllerLoadResult Parse(const nlohmann::json& document, const std::string& source);
    static ControllerLoadResult ParseText(const std::string& text, const std::string& source);
    static ControllerLoadResult LoadFile(const std::string& path);
};
} // namespace zr
