// FinishZone: column layout at scene start and the helicopter at the finish.
// One random draw per column, in list order, so a seed gives the same layout every run.
#include "game/flow/FinishZone.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace game
{
void FinishZone::Awake() { Instance = this; }

void FinishZone::Start()
{
    zr::Random& random = zr::Random::Current();
    for (const zr::Ref<zr::Transform>& column : _finishColumns)
    {
        if (random.Range(0, 2) != 0)
            continue;
        glm::vec3 position = column->LocalPosition();
        column->SetLocalPosition({-position.x, position.y, position.z});
    }
}

void FinishZone::EnableHelicopter() { _helicopterAnimator->SetEnabled(true); }

void FinishZone::Describe(zr::ComponentType<FinishZone>& type)
{
    type.Field("StartPoint", &FinishZone::StartPoint);
    type.Field("FinishPoint", &FinishZone::FinishPoint);
    type.Field("UpTime", &FinishZone::UpTime);
    type.Field("LineTime", &FinishZone::LineTime);
    type.Field("_finishColumns", &FinishZone::_finishColumns);
    type.Field("_helicopterAnimator", &FinishZone::_helicopterAnimator);
    type.Method<&FinishZone::EnableHelicopter>("EnableHelicopter");
}
} // namespace game
