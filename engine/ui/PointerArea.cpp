/*
 * Press and release each run the scene's call first, then their listeners in the order added.
 */
#include "engine/ui/PointerArea.h"

namespace zr
{
void PointerArea::PointerDown()
{
    onPress.Call();
    for (const auto& listener : pressListeners_)
        listener();
}

void PointerArea::PointerUp(bool)
{
    onRelease.Call();
    for (const auto& listener : releaseListeners_)
        listener();
}
} // namespace zr
