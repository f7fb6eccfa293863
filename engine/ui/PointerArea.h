// PointerArea: a touch area that calls `onPress` when pressed and `onRelease` when that
// press is released, wherever the finger is then (a hold that ends off the area still
// ends). Both are methods named in the scene file; either may be left out.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/MethodCall.h"
#include "engine/ui/PointerHandler.h"

#include <functional>
#include <vector>

namespace zr
{
class PointerArea final : public PointerHandler
{
    ZR_COMPONENT(PointerArea)
public:
    MethodCall onPress;
    MethodCall onRelease;

    static void Describe(ComponentType<PointerArea>& type)
    {
        type.Field("onPress", &PointerArea::onPress);
        type.Field("onRelease", &PointerArea::onRelease);
    }

    void AddPressListener(std::function<void()> listener) { pressListeners_.push_back(std::move(listener)); }
    void AddReleaseListener(std::function<void()> listener) { releaseListeners_.push_back(std::move(listener)); }

    void PointerDown() override;
    void PointerUp(bool over) override;

private:
    std::vector<std::function<void()>> pressListeners_;
    std::vector<std::function<void()>> releaseListeners_;
};
} // namespace zr
