// PointerHandler: a UI component that reacts to the pointer (Button, PointerArea). The
// UI routes a press to the handlers of the pressed element (or of its nearest ancestor
// that has any), and that press's release back to the same handlers, with `over` true
// when the release landed on the same element again.
#pragma once

#include "engine/core/Component.h"

namespace zr
{
class PointerHandler : public Component
{
public:
    virtual void PointerDown() = 0;
    virtual void PointerUp(bool over) = 0;
};
} // namespace zr
