// LevelStrip. Invariant: the current level is always on the strip, and the cells show
// consecutive level numbers from FirstShown on, never one below 1 nor past the largest
// 32-bit number (such cells are hidden).
#include "game/flow/LevelStrip.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GlobalGameManager.h"

#include <algorithm>
#include <limits>

namespace game
{
namespace
{
constexpr glm::vec4 kWon{0.55f, 0.60f, 0.68f, 0.75f};
constexpr glm::vec4 kCurrent{1.0f, 0.82f, 0.25f, 1.0f}; // the coin's gold
constexpr glm::vec4 kAhead{0.23f, 0.44f, 0.85f, 0.95f};
constexpr glm::vec4 kFinale{0.88f, 0.28f, 0.28f, 1.0f};
constexpr glm::vec4 kNumberOn{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kNumberOnGold{0.16f, 0.2f, 0.31f, 1.0f};
} // namespace

// The current level sits in the third cell once two won levels exist: level 7 gives 5. Levels 1 to
// 3 all give 1, so early on the highlight moves along the strip instead.
int32_t LevelStrip::FirstShown(int32_t level) { return std::max(1, level - kWonShown); }

void LevelStrip::Start()
{
    // ShowCell indexes these three lists with the cell's index and no check of its own; longer
    // lists are harmless.
    ZR_ASSERT(_numbers.size() >= _cells.size() && _tags.size() >= _cells.size() && _badges.size() >= _cells.size(),
              "every cell of the level strip has its number, tag and badge: " + Path());
    const bool store = bool(GlobalGameManager::Instance);
    // Runs before the early return, so that without a store no cell is left visible.
    for (size_t cell = 0; cell < _cells.size(); ++cell)
        _cells[cell]->GetGameObject().SetActive(store);
    if (!store)
        return;
    const int32_t current = GlobalGameManager::Instance->Level;
    // Held in 64 bits because the sum below can pass the 32-bit range: at level 2147483647 the
    // first cell is 2147483645 and the fourth would be 2147483648, which is hidden.
    const int64_t first = FirstShown(current);
    for (size_t cell = 0; cell < _cells.size(); ++cell)
    {
        // Past the largest level number there is nothing to show.
        const int64_t number = first + int64_t(cell);
        _cells[cell]->GetGameObject().SetActive(number <= std::numeric_limits<int32_t>::max());
        if (number <= std::numeric_limits<int32_t>::max())
            ShowCell(cell, int32_t(number), current);
    }
}

void LevelStrip::ShowCell(size_t cell, int32_t number, int32_t current)
{
    // The instance is used unchecked here; Start reaches this call only when it exists.
    const bool finale = GlobalGameManager::Instance->IsFinale(number);
    // The order of the tests matters: current and won come before finale, so the finale colour
    // appears only on levels still ahead. The tag and badge below ignore that order and mark a
    // finale in any state.
    const glm::vec4 colour = number == current ? kCurrent : number < current ? kWon : finale ? kFinale : kAhead;
    _cells[cell]->SetColor(colour);
    _numbers[cell]->SetText(zr::NumberFormat::Integer(number));
    _numbers[cell]->SetColor(number == current ? kNumberOnGold : kNumberOn);
    _tags[cell]->SetText(finale ? "FINALE" : "");
    _badges[cell]->SetActive(finale);
}

void LevelStrip::Describe(zr::ComponentType<LevelStrip>& type)
{
    type.Field("_cells", &LevelStrip::_cells).MinItems(1);
    type.Field("_numbers", &LevelStrip::_numbers).AsLongAs("_cells");
    type.Field("_tags", &LevelStrip::_tags).AsLongAs("_cells");
    type.Field("_badges", &LevelStrip::_badges).AsLongAs("_cells");
}
} // namespace game
