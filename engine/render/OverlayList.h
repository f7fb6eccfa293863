// OverlayList: the screen overlays of one World, painted in the order they joined. An
// overlay is itself a system of the same World, so it lives exactly as long as the list.
#pragma once

#include "engine/core/WorldSystem.h"

#include <vector>

namespace zr
{
class ScreenOverlay;

class OverlayList final : public WorldSystem
{
public:
    explicit OverlayList(World&) {}

    void Add(ScreenOverlay& overlay) { overlays_.push_back(&overlay); }
    const std::vector<ScreenOverlay*>& Overlays() const { return overlays_; }

private:
    std::vector<ScreenOverlay*> overlays_; // join order
};
} // namespace zr
