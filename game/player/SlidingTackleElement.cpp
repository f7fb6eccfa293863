// SlidingTackleElement: its three values, by the names scene files use.
#include "game/player/SlidingTackleElement.h"

namespace game
{
void SlidingTackleElement::Describe(zr::ComponentType<SlidingTackleElement>& type)
{
    type.Field("TackleDistance", &SlidingTackleElement::TackleDistance);
    type.Field("TackleTime", &SlidingTackleElement::TackleTime);
    type.Field("TackleHeight", &SlidingTackleElement::TackleHeight);
}
} // namespace game
