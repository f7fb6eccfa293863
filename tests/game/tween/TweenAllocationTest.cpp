// Counts heap allocations through a replaced global operator new, to show that a warm
// World starting and finishing timed routines of every family each frame allocates
// nothing: the routine frames come from the pool and the routines hold only values and
// weak references.
#include "game/tween/LerpFunctions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include "tests/common/AllocationCounter.h"
#include <cstdlib>
#include <new>
#include <vector>

namespace game
{
using namespace zr;

namespace
{
class Owner final : public Component
{
    ZR_COMPONENT(Owner)
};
} // namespace

TEST(TweenAllocation, WarmFramesStartingAndFinishingRoutinesAllocateNothing)
{
    World world;
    GameObject& ownerObject = world.CreateObject("Owner");
    Owner& owner = ownerObject.AddComponent<Owner>();
    std::vector<Transform*> targets;
    std::vector<Image*> images;
    for (int i = 0; i < 50; ++i)
    {
        targets.push_back(&world.CreateObject("Target").GetTransform());
        images.push_back(&targets.back()->GetGameObject().AddComponent<Image>());
    }
    const glm::vec3 to(1.0f, 2.0f, 3.0f);
    auto frame = [&] {
        for (Image* image : images)
        {
            image->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
            owner.StartRoutine(LerpFunctions::alphaToOne(*image, 0.05f));
            owner.StartRoutine(LerpFunctions::SmoothFillAmount(*image, 0.5f, 0.05f));
        }
        for (Transform* t : targets)
        {
            owner.StartRoutine(LerpFunctions::LocalLinearMovement(*t, to, 0.05f));
            owner.StartRoutine(LerpFunctions::LocalLinearMovement(*t, to, 0.05f, 5.0f));
            owner.StartRoutine(LerpFunctions::LocalScaleWithDelay(0.02f, *t, to, 0.05f));
            owner.StartRoutine(LerpFunctions::SmoothMovementUpdated(*t, *targets.front(), 0.05f));
            owner.StartRoutine(LerpFunctions::RotateEuler(*t, to, 0.05f));
            owner.StartRoutine(LerpFunctions::Activate(t->GetGameObject(), 0.02f));
            owner.StartRoutine(LerpFunctions::scaleByTime(*t, to, 0.05f));
            owner.StartRoutine(LerpFunctions::smoothMove(*t, to, 0.5f, 0.1f));
        }
        world.Step();
    };
    for (int i = 0; i < 30; ++i)
        frame(); // warm-up: pools and vectors reach their steady size
    zr::test::AllocationCounter::Start();
    for (int i = 0; i < 300; ++i)
        frame();
    EXPECT_EQ(zr::test::AllocationCounter::Stop(), 0u);
}
} // namespace game
