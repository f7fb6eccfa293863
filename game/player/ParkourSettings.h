// ParkourSettings: a designer's layout of a wall run (times and path points) with marker
// meshes. No part of the game drives a wall run, so the times and points are only read
// by the scene loader; when the scene starts the markers in `_hidingRenderers` are
// switched off, in list order, and nothing else changes.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace game
{
class ParkourSettings final : public zr::Component
{
    ZR_COMPONENT(ParkourSettings)
public:
    float JumpToWallTime = 0.5f;
    std::vector<zr::Ref<zr::Transform>> JumpToWallPoint;
    float RunOnWallTime = 1.0f;
    std::vector<zr::Ref<zr::Transform>> RunWallPoint;
    float JumpFromWallTime = 0.5f;
    zr::Ref<zr::Transform> JumpFromWallPoint;

    void Start() override;

    static void Describe(zr::ComponentType<ParkourSettings>& type);

private:
    std::vector<zr::Ref<zr::MeshRenderer>> _hidingRenderers;
};
} // namespace game
