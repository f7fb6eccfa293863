// ScriptedPointer: plays a PointerScript as the World's pointer. In each frame's input
// step it applies, in script order, every event whose time the game clock has reached:
// a press sets pressed and held and the position, a move sets the position, a release
// sets released and clears held. Several events in one frame all apply, so a press and
// a release in one frame show pressed and released both true. The screen size is the
// script's, from the first frame on.
#pragma once

#include "engine/core/Input.h"
#include "engine/input/PointerScript.h"

#include <cstddef>

namespace zr
{
class ScriptedPointer final : public PointerSource
{
public:
    explicit ScriptedPointer(PointerScript script) : script_(std::move(script)) {}

    void Poll(const FrameClock& clock, PointerState& state) override;

    const PointerScript& Script() const { return script_; }
    // Every event has been applied.
    bool Finished() const { return next_ >= script_.Events().size(); }

private:
    PointerScript script_;
    size_t next_ = 0;
};
} // namespace zr
