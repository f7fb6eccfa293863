// JumpElement: its three values, by the names scene files use.
#include "game/player/JumpElement.h"

namespace game
{
void JumpElement::Describe(zr::ComponentType<JumpElement>& type)
{
    type.Field("JumpDistance", &JumpElement::JumpDistance);
    type.Field("JumpTime", &JumpElement::JumpTime);
    type.Field("JumpHeight", &JumpElement::JumpHeight);
}
} // namespace game
