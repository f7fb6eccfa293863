// Button: calls `onClick` (a method named in the scene file) and any code listeners when
// a press on it is released on it again, the usual tap. A press that slides off and is
// released elsewhere clicks nothing.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/MethodCall.h"
#include "engine/ui/PointerHandler.h"

#include <functional>
#include <vector>

namespace zr
{
class Button final : public PointerHandler
{
    ZR_COMPONENT(Button)
public:
    MethodCall onClick;

    static void Describe(ComponentType<Button>& type) { type.Field("onClick", &Button::onClick); }

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    // Clicks as if tapped (tools, the autoplay bot).
    void Click();

    void PointerDown() override {}
    void PointerUp(bool over) override;

private:
    std::vector<std::function<void()>> listeners_;
};
} // namespace zr
