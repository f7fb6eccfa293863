// CameraBrainSystem: knows which virtual cameras are live candidates (enabled, on an
// active object), in the order they were enabled, and drives every camera brain in the
// late step, after AnimatorSystem: animator poses that switch virtual cameras on or off
// take effect in the same frame.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

#include <vector>

namespace zr
{
class CameraBrain;
class VirtualCamera;

class CameraBrainSystem final : public WorldSystem
{
public:
    static constexpr int kOrder = 100; // above AnimatorSystem's (the camera tests check it)

    explicit CameraBrainSystem(World&) {}

    int Order() const override { return kOrder; }
    void Late(World& world) override;
    void SceneUnloaded(World&) override;

    void CameraEnabled(VirtualCamera& camera);
    void CameraDisabled(VirtualCamera& camera);
    void AddBrain(CameraBrain& brain);

    // Highest priority; among equals the most recently enabled. nullptr when none.
    VirtualCamera* LiveCamera() const;

private:
    std::vector<Ref<VirtualCamera>> cameras_; // enable order
    std::vector<Ref<CameraBrain>> brains_;
};
} // namespace zr
