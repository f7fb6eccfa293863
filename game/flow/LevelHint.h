// LevelHint: the level's own start-panel hint. The level maker writes what this level asks
// of the player in a line or two (`_hint`, one item per line, none empty; lint refuses a
// level without one); when the scene starts the lines replace the start panel's help
// text. `_hand`, when set, is a hand on the start panel that shows the hold and the drag
// (the first level's): it is shown at start, and goes with the panel.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace zr
{
class Text;
}

namespace game
{
class LevelHint final : public zr::Component
{
    ZR_COMPONENT(LevelHint)
public:
    // The hint of the current level scene.
    static inline zr::Ref<LevelHint> Instance;

    // The hint's lines as the start panel shows them.
    std::string HintText() const;

    void Awake() override;
    void Start() override;

    static void Describe(zr::ComponentType<LevelHint>& type);

private:
    std::vector<std::string> _hint;
    zr::Ref<zr::Text> _hintText;
    zr::Ref<zr::GameObject> _hand;
};
} // namespace game
