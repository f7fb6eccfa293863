// Feeds arbitrary bytes to the pointer script reader (`sim --input`): a script is either
// refused with its problems or loads consistent, never crashes.
#include "engine/input/PointerScript.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    zr::ProblemList problems;
    std::optional<zr::PointerScript> script = zr::PointerScript::ParseText(text, "fuzz.json", problems);
    if (!script && problems.Empty())
        __builtin_trap(); // a refusal always says why
    return 0;
}
