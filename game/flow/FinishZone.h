// FinishZone: the end of a level. It holds the zip line the rig rises to and rides
// (`StartPoint`, `FinishPoint`, `UpTime`, `LineTime`, read by the rig when it enters the
// "Finish" trigger), varies its decorative columns at scene start (each is mirrored
// across its parent's x = 0 with even chance) and switches the helicopter's animation on
// when the rig arrives. The helicopter animator is kept switched off in the scene until
// then.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

#include <vector>

namespace zr
{
class Animator;
} // namespace zr

namespace game
{
class FinishZone final : public zr::Component
{
    ZR_COMPONENT(FinishZone)
public:
    static inline zr::Ref<FinishZone> Instance;

    zr::Ref<zr::Transform> StartPoint;
    zr::Ref<zr::Transform> FinishPoint;
    float UpTime = 0.5f;
    float LineTime = 2.0f;

    void EnableHelicopter();

    void Awake() override;
    void Start() override;

    static void Describe(zr::ComponentType<FinishZone>& type);

private:
    std::vector<zr::Ref<zr::Transform>> _finishColumns;
    zr::Ref<zr::Animator> _helicopterAnimator;
};
} // namespace game
