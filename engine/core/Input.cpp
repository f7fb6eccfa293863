/*
 * Answers pointer, screen and app-signal queries from the current World's PointerState; all but
 * TakeBack only read it.
 */
#include "engine/core/Input.h"

#include "engine/core/World.h"

namespace zr
{
glm::vec2 Input::PointerPosition() { return World::Current().Pointer().position; }
bool Input::PointerPressed() { return World::Current().Pointer().pressed; }
bool Input::PointerHeld() { return World::Current().Pointer().held; }
bool Input::PointerReleased() { return World::Current().Pointer().released; }

bool Input::TakeBack()
{
    PointerState& state = World::Current().Pointer();
    // The first caller after a back press marks it taken and gets true, so later callers in that
    // frame get false.
    if (!state.back || state.backTaken)
        return false;
    state.backTaken = true;
    return true;
}

bool Input::FocusLost() { return World::Current().Pointer().focusLost; }
int Screen::Width() { return World::Current().Pointer().screen.x; }
int Screen::Height() { return World::Current().Pointer().screen.y; }
} // namespace zr
