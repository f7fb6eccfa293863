// Feeds arbitrary bytes to the pointer script reader (`sim --input`): a script is either
// refused with its problems or loads consistent, never crashes.
#include "engine/input/PointerScript.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    zr::PointerScriptLoad load = zr::PointerScript::ParseText(text, "fuzz.json");
    if (!load.script && load.problems.empty())
        __builtin_trap(); // a refusal always says why
    return 0;
}
