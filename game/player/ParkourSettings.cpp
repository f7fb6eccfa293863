// ParkourSettings: hides every listed marker; an empty entry fails loudly (RefError).
#include "game/player/ParkourSettings.h"

namespace game
{
void ParkourSettings::Start()
{
    // An empty list hides nothing. Markers ahead of an empty entry are already off when it fails.
    for (const zr::Ref<zr::MeshRenderer>& marker : _hidingRenderers)
        marker->SetEnabled(false);
}

// Start uses only `_hidingRenderers`; the other fields are registered so scene files can carry
// them. The first two point fields are lists, while `JumpFromWallPoint` is a single reference.
void ParkourSettings::Describe(zr::ComponentType<ParkourSettings>& type)
{
    type.Field("JumpToWallTime", &ParkourSettings::JumpToWallTime);
    type.Field("JumpToWallPoint", &ParkourSettings::JumpToWallPoint);
    type.Field("RunOnWallTime", &ParkourSettings::RunOnWallTime);
    type.Field("RunWallPoint", &ParkourSettings::RunWallPoint);
    type.Field("JumpFromWallTime", &ParkourSettings::JumpFromWallTime);
    type.Field("JumpFromWallPoint", &ParkourSettings::JumpFromWallPoint);
    type.Field("_hidingRenderers", &ParkourSettings::_hidingRenderers);
}
} // namespace game
