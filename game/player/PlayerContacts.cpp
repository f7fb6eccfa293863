// Player contacts: everything the rig meets reaches it through OnTriggerEnter, which
// looks the other object's tag up in the TouchTable and reacts as its row says. A tag
// without a row is ignored. A deadly row (an enemy, an intact block, deadly ground) kills
// a living rig in Walk and is ignored in every other state; a dead rig ignores deadly rows
// and still collects pickups, so it never dies twice. The row's sound plays with each
// reaction that changed something (a coin met again is silent).
// A jump, slide, weapon-box or bonus object loses its first collider at the touch, so it
// reacts once; money and the finish trigger keep theirs (a coin is remembered instead, so
// it counts once). Timed routines that move other objects are started on the rig, whose
// object stays active for the whole scene. Every death goes through Die, which records
// what killed the rig and how far along the course it was, and hides the held guns: the
// thrown camera carries them, and they would hang in its view while it flies and rolls
// (a retry reloads the scene, whose rig holds them again).
#include "game/audio/GameSounds.h"
#include "game/player/Player.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/WeaponBox.h"
#include "game/flow/GameController.h"
#include "game/flow/GlobalGameManager.h"
#include "game/player/JumpElement.h"
#include "game/player/SlidingTackleElement.h"
#include "game/player/TouchTable.h"
#include "game/tween/LerpFunctions.h"

#include <algorithm>
#include <string>

namespace game
{
namespace
{
// A pickup flying into the rig: moved toward it, shrunk to a share of its scale, hidden.
struct PullIn
{
    float moveTime;
    float scaleShare;
    float scaleTime;
    float hideAfter;
};

constexpr glm::vec3 kDeathThrow{0.0f, 4.0f, 20.0f}; // up, and on along the level
constexpr int kDeathRollMin = 300;                  // whole degrees, inclusive
constexpr int kDeathRollMax = 319;
constexpr float kDeathTurnTime = 1.0f;
constexpr int32_t kTripleLines = 3;
constexpr float kDoubleDamage = 2.0f;

constexpr PullIn kMoneyPull{0.3f, 0.3f, 0.3f, 0.4f};
constexpr PullIn kBoxPull{0.2f, 0.2f, 0.2f, 3.0f};
constexpr PullIn kBonusPull{0.3f, 0.15f, 0.15f, 0.4f};

// A component that a tagged level object must carry; level data without it is a bug.
template <class T>
T& Carried(zr::GameObject& object, const char* tag)
{
    T* component = object.GetComponent<T>();
    ZR_ASSERT(component != nullptr, std::string("an object tagged \"") + tag + "\" needs a " +
                                        std::string(T::kTypeName) + ": " + object.Path());
    return *component;
}

void SwitchOffFirstCollider(zr::GameObject& object, const char* tag)
{
    Carried<zr::Collider>(object, tag).SetEnabled(false);
}

// The routines run on the rig, which is also the moving target.
void PullTowardRig(Player& rig, zr::GameObject& pickup, const PullIn& pull)
{
    zr::Transform& transform = pickup.GetTransform();
    rig.StartRoutine(LerpFunctions::SmoothMovementUpdated(transform, rig.GetTransform(), pull.moveTime));
    rig.StartRoutine(LerpFunctions::LocalScale(transform, transform.LocalScale() * pull.scaleShare, pull.scaleTime));
    rig.StartRoutine(LerpFunctions::Deactivate(pickup, pull.hideAfter));
}
} // namespace

void Player::OnTriggerEnter(zr::Collider& other)
{
    zr::GameObject& object = other.GetGameObject();
    const TouchRow* row = TouchTable::Of(object);
    if (row == nullptr || (row->deadly && !_isAlive))
        return;
    if (row->deadly)
    {
        if (State == States::Walk)
            DieOn(object);
        return;
    }
    if (React(row->effect, object) && row->sound)
        game::GameSounds::Play(*row->sound, GetGameObject());
}

// False when the touch changed nothing (a coin met again).
bool Player::React(TouchEffect effect, zr::GameObject& object)
{
    switch (effect)
    {
    case TouchEffect::Money: return CollectMoney(object);
    case TouchEffect::Jump: JumpFrom(object); break;
    case TouchEffect::Slide: SlideFrom(object); break;
    case TouchEffect::WeaponBox: TakeWeaponBox(object); break;
    case TouchEffect::ExtraStream:
        TakeBonus(object);
        _shotCount += 1;
        break;
    case TouchEffect::TripleLines:
        TakeBonus(object);
        _bulletCount = kTripleLines;
        break;
    case TouchEffect::DoubleDamage:
        TakeBonus(object);
        _damageKoef = kDoubleDamage;
        break;
    case TouchEffect::RemoveCell: object.SetActive(false); break;
    case TouchEffect::Finish: StartFinishZipLine(); break;
    case TouchEffect::Death: ZR_ASSERT(false, "deadly rows are handled before the reactions"); break;
    }
    return true;
}

// The killer leaves the scene at once.
void Player::DieOn(zr::GameObject& killer) { Die(TouchTable::CauseOf(killer), killer.Name(), &killer); }

void Player::Die(DeathCause cause, std::string_view killer, zr::GameObject* removed)
{
    _isAlive = false;
    if (removed != nullptr)
        removed->SetActive(false);
    _death = RigDeath{cause, std::string(killer), CourseShare()};
    game::GameSounds::Play(game::Sound::RigHit, GetGameObject());
    _hands->GetGameObject().SetActive(false);
    ThrowCameraOff();
    GameController::Instance->GameOver();
}

// The camera leaves the rig where it is, is thrown up and forward under gravity and rolls
// over to one side.
void Player::ThrowCameraOff()
{
    SetCameraSwing(false);
    _camera->SetParent(nullptr, true);
    _cameraDeathCollider->SetEnabled(true);
    _cameraDeathRb->SetKinematic(false);
    _cameraDeathRb->SetUseGravity(true);
    _cameraDeathRb->SetVelocity(kDeathThrow);
    float roll = float(zr::Random::Current().Range(kDeathRollMin, kDeathRollMax + 1));
    StartRoutine(LerpFunctions::RotateEuler(_camera, glm::vec3(0.0f, 0.0f, roll), kDeathTurnTime));
}

// The coin keeps its collider, so a rig that outruns its pull-in (a jump) meets it again:
// only the first entry counts and starts the pull. It is counted only when the progress
// store exists.
bool Player::CollectMoney(zr::GameObject& money)
{
    if (std::find(_collectedMoney.begin(), _collectedMoney.end(), &money) != _collectedMoney.end())
        return false;
    _collectedMoney.emplace_back(money);
    PullTowardRig(*this, money, kMoneyPull);
    if (GlobalGameManager::Instance)
        GlobalGameManager::Instance->Money = GlobalGameManager::Increment(GlobalGameManager::Instance->Money);
    return true;
}

void Player::JumpFrom(zr::GameObject& trigger)
{
    const JumpElement& jump = Carried<JumpElement>(trigger, "JumpElement");
    StartJump(jump.JumpTime, jump.JumpHeight, jump.JumpDistance);
    SwitchOffFirstCollider(trigger, "JumpElement");
}

void Player::SlideFrom(zr::GameObject& trigger)
{
    const SlidingTackleElement& slide = Carried<SlidingTackleElement>(trigger, "SlidingTackle");
    StartSlidingTackle(slide.TackleTime, slide.TackleHeight, slide.TackleDistance);
    SwitchOffFirstCollider(trigger, "SlidingTackle");
}

// The box starts its own pick-up animation and names its gun; the hands drop and the gun
// comes up after the rig's weapon-change delay (ChangeWeapon). The rig's pull-in runs beside the box's own.
void Player::TakeWeaponBox(zr::GameObject& box)
{
    TakeWeapon(Carried<WeaponBox>(box, "WeaponBox").PlayerGetWeapon());
    SwitchOffFirstCollider(box, "WeaponBox");
    PullTowardRig(*this, box, kBoxPull);
}

// The steps every bonus shares; the caller applies its effect.
void Player::TakeBonus(zr::GameObject& bonus)
{
    SwitchOffFirstCollider(bonus, bonus.Tag().c_str());
    PullTowardRig(*this, bonus, kBonusPull);
    _takingFx->Play();
}
} // namespace game
