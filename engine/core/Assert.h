// Invariant checks that stay on in every build type: a broken invariant is a bug that must
// stop the program with its place and condition, never run on into undefined behaviour.
#pragma once

#include <string_view>

namespace zr
{
[[noreturn]] void AssertFailed(std::string_view condition, std::string_view message, const char* file, int line);
}

#define ZR_ASSERT(condition, message)                                                                                  \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(condition))                                                                                              \
            ::zr::AssertFailed(#condition, (message), __FILE__, __LINE__);                                             \
    } while (false)
