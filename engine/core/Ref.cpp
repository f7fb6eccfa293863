#include "engine/core/Ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace zr
{
namespace
{
// The type's name as written in the code ("game::Player"), for the message a player or a
// level maker reads; the compiler's own form when it cannot be turned back.
std::string ReadableTypeName(const char* typeName)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeName, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeName);
}
} // namespace

void ThrowEmptyRef(const ObjectLife* life, const char* typeName)
{
    if (life == nullptr)
        throw RefError("dereferenced an empty reference (never set) to " + ReadableTypeName(typeName));
    throw RefError("dereferenced a reference to destroyed object " +
                   (life->deadPath.empty() ? std::string("(made after it was destroyed)") : life->deadPath));
}
} // namespace zr
