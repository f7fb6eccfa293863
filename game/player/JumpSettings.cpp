// JumpSettings: hides its own marker, then the landing point's.
#include "game/player/JumpSettings.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game
{
void JumpSettings::Start()
{
    _renderer->SetEnabled(false);
    // The landing marker's renderer has no field of its own, so it is looked up on JumpTarget's
    // object; the assertion names that object's path if there is none.
    auto* targetMarker = JumpTarget->GetComponent<zr::MeshRenderer>();
    ZR_ASSERT(targetMarker != nullptr, "JumpTarget needs a MeshRenderer: " + JumpTarget->Path());
    targetMarker->SetEnabled(false);
}

void JumpSettings::Describe(zr::ComponentType<JumpSettings>& type)
{
    type.Field("JumpTime", &JumpSettings::JumpTime);
    type.Field("JumpHeight", &JumpSettings::JumpHeight);
    // States the same need for a MeshRenderer that Start asserts.
    type.Field("JumpTarget", &JumpSettings::JumpTarget).Carrying("MeshRenderer");
    type.Field("_renderer", &JumpSettings::_renderer);
}
} // namespace game
