// LevelStrip: the start screen's run of levels, the current level between the last few
// won and the next few: `kWonShown` won levels (fewer at the start of the game), the
// current one, and as many next ones as the strip has cells left. Won levels are dimmed,
// the current one stands out, and a finale (the boot list marks the scenes that end with
// one: GlobalGameManager::IsFinale) is marked in its own colour with "FINALE" under it,
// on a badge of its own that keeps the caption readable on a small screen. Without a
// progress store the strip shows nothing.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace zr
{
class Image;
class Text;
} // namespace zr

namespace game
{
class LevelStrip final : public zr::Component
{
    ZR_COMPONENT(LevelStrip)
public:
    static constexpr int32_t kWonShown = 2;

    // The level number of the strip's first cell when `level` is being played.
    static int32_t FirstShown(int32_t level);

    void Start() override;

    static void Describe(zr::ComponentType<LevelStrip>& type);

private:
    void ShowCell(size_t cell, int32_t number, int32_t current);

    // One entry per cell, left to right.
    std::vector<zr::Ref<zr::Image>> _cells;
    std::vector<zr::Ref<zr::Text>> _numbers;
    std::vector<zr::Ref<zr::Text>> _tags;
    std::vector<zr::Ref<zr::GameObject>> _badges; // behind the tags, shown at a finale
};
} // namespace game
