// AnimatorControllerLibrary: loads controller assets by name ("animations/Hands" reads
// <root>/animations/Hands.json; the ".json" may also be written) and keeps each one,
// loaded or refused, for the rest of the run, so that every animator naming a file
// shares one controller and a broken file is reported once. The root is the shipped assets folder unless overridden
// (tests, tools). Names must stay inside the root (IsSafeRelativePath) or are refused. Main thread only, like the rest
// of the engine.
#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/ProblemList.h"

#include <string>
#include <string_view>

namespace zr
{
class AnimatorControllerLibrary
{
public:
    // The loaded controller, or empty after logging every problem (once per name).
    static AnimatorControllerRef Load(std::string_view name);
    // The problems that refused `name` (empty if it loads); loads it if needed.
    static const ProblemList& Problems(std::string_view name);

    static void SetRoot(std::string root); // also forgets everything loaded so far
    static const std::string& Root();
    static void Clear();
};
} // namespace zr
