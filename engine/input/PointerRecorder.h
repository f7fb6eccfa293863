// PointerRecorder: passes another pointer source through and keeps what it did as the
// events of a pointer script (a press, every change of position, a release, each at the
// game time of the frame that saw it), so that a run played by a bot or a hand can be
// played again through a ScriptedPointer, frame for frame.
#pragma once

#include "engine/core/Input.h"
#include "engine/input/PointerScript.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace zr
{
class PointerRecorder final : public PointerSource
{
public:
    explicit PointerRecorder(PointerSource& inner) : inner_(inner) {}

    void Poll(const FrameClock& clock, PointerState& state) override;

    const std::vector<PointerEvent>& Events() const { return events_; }
    // The events as a pointer script document, as `PointerScript::Parse` reads it.
    nlohmann::ordered_json Document() const;

private:
    PointerSource& inner_;
    std::vector<PointerEvent> events_;
    glm::ivec2 screen_{PointerState::kDefaultScreen};
    glm::vec2 last_{0.0f};
    bool held_ = false;
};
} // namespace zr
