// ManualPointer: a pointer driven from code (tests, the autoplay bot). Calls made
// between two frames take effect in the next frame's input step, in the order made:
// Press then Release before one frame shows pressed and released both true in that
// frame. Pressing while held or releasing while up is a caller bug and asserts.
#pragma once

#include "engine/core/Input.h"

namespace zr
{
class ManualPointer final : public PointerSource
{
public:
    void SetScreen(glm::ivec2 screen);
    void SetPosition(glm::vec2 position) { position_ = position; }
    void Press(glm::vec2 position);
    void Press() { Press(position_); }
    void Release();
    // The back key and the app going to the background, in the next frame.
    void PressBack() { backPending_ = true; }
    void LoseFocus() { focusLostPending_ = true; }

    bool Held() const { return held_; }
    glm::vec2 Position() const { return position_; }

    void Poll(const FrameClock& clock, PointerState& state) override;

private:
    glm::ivec2 screen_{PointerState::kDefaultScreen};
    glm::vec2 position_{0.0f};
    bool held_ = false;
    bool pressPending_ = false;
    bool releasePending_ = false;
    bool backPending_ = false;
    bool focusLostPending_ = false;
};
} // namespace zr
