/*
 * Runs the scene's call first, then the listeners in the order added.
 */
#include "engine/ui/Button.h"

namespace zr
{
void Button::Click()
{
    onClick.Call();
    for (const auto& listener : listeners_)
        listener();
}

void Button::PointerUp(bool over)
{
    if (over)
        Click();
}
} // namespace zr
