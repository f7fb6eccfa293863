/*
 * Joins the configured hint lines into one text, puts it on a label at start and shows the
 * optional hand.
 */
#include "game/flow/LevelHint.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game
{
std::string LevelHint::HintText() const
{
    std::string text;
    // The break goes in only once text is non-empty, so "A" and "B" become two lines with none
    // left over.
    for (const std::string& line : _hint)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

void LevelHint::Awake() { Instance = this; }

void LevelHint::Start()
{
    ZR_ASSERT(!_hint.empty(), "a level hint needs at least one line: " + Path());
    _hintText->SetText(HintText());
    if (_hand)
        _hand->SetActive(true);
}

void LevelHint::Describe(zr::ComponentType<LevelHint>& type)
{
    type.Field("_hint", &LevelHint::_hint).MinItems(1);
    type.Field("_hintText", &LevelHint::_hintText);
    type.Field("_hand", &LevelHint::_hand).Optional();
}
} // namespace game
