// Feeds arbitrary bytes to the animation controller reader: a controller is either refused
// with its problems or built from checked parts, never crashes.
#include "engine/animation/detail/AnimatorControllerLoader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    zr::ProblemList problems;
    zr::AnimatorControllerRef controller = zr::AnimatorControllerLoader::ParseText(text, "fuzz.json", problems);
    if (!controller && problems.Empty())
        __builtin_trap(); // a refusal always says why
    return 0;
}
