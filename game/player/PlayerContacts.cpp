// Player contacts: everything the rig meets reaches it through OnTriggerEnter, which
// recognises the object carrying the other collider by its tag and reacts. The tests run
// in a fixed order and the first match decides:
//   0 "Destroy", "Enemy", "Death"  death, tested only while alive, acted on only in Walk
//   1 "Money"                      collect money
//   2 "JumpElement"                start a jump
//   3 "SlidingTackle"              start a slide
//   4 "WeaponBox"                  start a weapon change
//   5-7 the three bonuses          more streams, three lines, double damage
//   8 "Cell"                       remove the fragment
//   9 "Finish"                     start the finish zip line
// A living rig that meets a deadly tag outside Walk ignores it and tests nothing more; a
// dead rig starts at test 1, so it still collects pickups and never dies twice.
// A jump, slide, weapon-box or bonus object loses its first collider at the touch, so it
// reacts once; money and the finish trigger keep theirs (a coin is remembered instead, so
// it counts once). Timed routines that move other objects are started on the rig, whose
// object stays active for the whole scene.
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
    if (_isAlive && IsDeadly(object))
    {
        if (State == States::Walk)
            DieOn(object);
        return;
    }
    if (object.CompareTag("Money"))
        CollectMoney(object);
    else if (object.CompareTag("JumpElement"))
        JumpFrom(object);
    else if (object.CompareTag("SlidingTackle"))
        SlideFrom(object);
    else if (object.CompareTag("WeaponBox"))
        TakeWeaponBox(object);
    else if (object.CompareTag("DoubleShotBonus"))
    {
        TakeBonus(object);
        game::GameSounds::Play(game::Sound::DoubleShotBonus, GetGameObject());
        _shotCount += 1;
    }
    else if (object.CompareTag("TripleBulletBonus"))
    {
        TakeBonus(object);
        game::GameSounds::Play(game::Sound::TripleBulletBonus, GetGameObject());
        _bulletCount = kTripleLines;
    }
    else if (object.CompareTag("DoubleDamageBonus"))
    {
        TakeBonus(object);
        game::GameSounds::Play(game::Sound::DoubleDamageBonus, GetGameObject());
        _damageKoef = kDoubleDamage;
    }
    else if (object.CompareTag("Cell"))
        object.SetActive(false);
    else if (object.CompareTag("Finish"))
        StartFinishZipLine();
}

bool Player::IsDeadly(const zr::GameObject& object)
{
    return object.CompareTag("Destroy") || object.CompareTag("Enemy") || object.CompareTag("Death");
}

// The killer leaves the scene at once; the rig's frame loop stops for good, its state
// stays as it was.
void Player::DieOn(zr::GameObject& killer)
{
    _isAlive = false;
    killer.SetActive(false);
    ThrowCameraOff();
    GameController::Instance->GameOver();
}

void Player::Die()
{
    _isAlive = false;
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
void Player::CollectMoney(zr::GameObject& money)
{
    if (std::find(_collectedMoney.begin(), _collectedMoney.end(), &money) != _collectedMoney.end())
        return;
    _collectedMoney.emplace_back(money);
    PullTowardRig(*this, money, kMoneyPull);
    game::GameSounds::Play(game::Sound::Coin, GetGameObject());
    if (GlobalGameManager::Instance)
        GlobalGameManager::Instance->Money = GlobalGameManager::Increment(GlobalGameManager::Instance->Money);
}

void Player::JumpFrom(zr::GameObject& trigger)
{
    const JumpElement& jump = Carried<JumpElement>(trigger, "JumpElement");
    StartJump(jump.JumpTime, jump.JumpHeight, jump.JumpDistance);
    game::GameSounds::Play(game::Sound::Jump, GetGameObject());
    SwitchOffFirstCollider(trigger, "JumpElement");
}

void Player::SlideFrom(zr::GameObject& trigger)
{
    const SlidingTackleElement& slide = Carried<SlidingTackleElement>(trigger, "SlidingTackle");
    StartSlidingTackle(slide.TackleTime, slide.TackleHeight, slide.TackleDistance);
    game::GameSounds::Play(game::Sound::Slide, GetGameObject());
    SwitchOffFirstCollider(trigger, "SlidingTackle");
}

// The box starts its own pick-up animation and names its gun; the hands drop and the gun
// comes up after the rig's weapon-change delay (ChangeWeapon). The rig's pull-in runs beside the box's own.
void Player::TakeWeaponBox(zr::GameObject& box)
{
    TakeWeapon(Carried<WeaponBox>(box, "WeaponBox").PlayerGetWeapon());
    SwitchOffFirstCollider(box, "WeaponBox");
    PullTowardRig(*this, box, kBoxPull);
    game::GameSounds::Play(game::Sound::WeaponBox, GetGameObject());
}

// The steps every bonus shares; the caller applies its effect.
void Player::TakeBonus(zr::GameObject& bonus)
{
    SwitchOffFirstCollider(bonus, bonus.Tag().c_str());
    PullTowardRig(*this, bonus, kBonusPull);
    _takingFx->Play();
}
} // namespace game
