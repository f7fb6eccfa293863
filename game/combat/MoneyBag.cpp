// MoneyBag: the random sideways placement and the cut.
// Invariants: the cut happens at most once per bag (the "Props" tag is set in the same
// handler that cuts it, so a second bullet, even in the same physics step, finds it
// fallen); the throw is always finite, also for a bullet at the bag's very centre.
#include "game/combat/MoneyBag.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/flow/GameController.h"
#include "game/tween/LerpFunctions.h"

#include <cmath>

namespace game
{
namespace
{
constexpr float kHangRange = 3.8f;   // the parent's world x, either way
constexpr float kThrowSpeed = 10.0f; // away from the bag's centre, toward the bullet
constexpr glm::vec3 kThrowLift{0.0f, 5.0f, 10.0f};
constexpr float kSpinSpeed = 5.0f; // radians per second
constexpr float kShrinkFactor = 0.3f;
constexpr float kShrinkTime = 0.5f;

// The unit vector from `from` to `to`; zero when the points coincide, so that no NaN
// reaches the body.
glm::vec3 UnitTowards(const glm::vec3& from, const glm::vec3& to)
{
    glm::vec3 offset = to - from;
    float lengthSquared = glm::dot(offset, offset);
    return lengthSquared > 1e-10f ? offset / std::sqrt(lengthSquared) : glm::vec3(0.0f);
}
} // namespace

void MoneyBag::Start()
{
    zr::Transform* parent = GetTransform().Parent();
    ZR_ASSERT(parent != nullptr, "a MoneyBag needs a parent object to place: " + Path());
    glm::vec3 position = parent->Position();
    position.x = zr::Random::Current().Range(-kHangRange, kHangRange);
    parent->SetPosition(position);
}

void MoneyBag::OnTriggerEnter(zr::Collider& other)
{
    zr::GameObject& entering = other.GetGameObject();
    if (!entering.CompareTag("Bullet") || GetGameObject().CompareTag("Props"))
        return;
    glm::vec3 bulletPosition = entering.GetTransform().Position();
    PlayHitFx(bulletPosition);
    CutLoose(bulletPosition);
    GetGameObject().SetTag("Props");
    GameController::Instance->MoneyBagCount += 1;
}

void MoneyBag::PlayHitFx(const glm::vec3& at)
{
    if (!_hitFX)
        return;
    _hitFX->GetTransform().SetPosition(at);
    _hitFX->Play();
}

void MoneyBag::CutLoose(const glm::vec3& bulletPosition)
{
    _rope->SetActive(false);
    _myRb->SetKinematic(false);
    _myRb->SetUseGravity(true);
    _myCollider->SetTrigger(false);

    zr::Transform& transform = GetTransform();
    glm::vec3 u = UnitTowards(transform.Position(), bulletPosition);
    _myRb->SetVelocity(kThrowSpeed * u + kThrowLift);
    _myRb->SetAngularVelocity(kSpinSpeed * u);
    StartRoutine(LerpFunctions::LocalScale(transform, kShrinkFactor * transform.LocalScale(), kShrinkTime));
}

void MoneyBag::Describe(zr::ComponentType<MoneyBag>& type)
{
    type.Field("_hitFX", &MoneyBag::_hitFX).Optional();
    type.Field("_rope", &MoneyBag::_rope);
    type.Field("_myRb", &MoneyBag::_myRb);
    type.Field("_myCollider", &MoneyBag::_myCollider);
}
} // namespace game
