#include "engine/core/Ref.h"

namespace zr
{
void ThrowEmptyRef(const ObjectLife* life, const char* typeName)
{
    if (life == nullptr)
        throw RefError(std::string("dereferenced an empty reference (never set) to ") + typeName);
    throw RefError("dereferenced a reference to destroyed object " + life->deadPath);
}
} // namespace zr
