// Player: state machine, frame loop, aiming and volleys of the rig.
// Invariants: nothing in the frame loop runs before the level has started, after it is
// finished or once the rig is dead; the progress is reported before the movement step,
// so it reflects the position reached in the previous frame; a jump that ends in a frame
// turns and may fire as Walk in that same frame; the fire timer restarts at the fire
// rate (never adds to it), so one volley at most per frame; it runs out with the slack the
// waits use, so a rate of k frames fires every k frames.
#include "game/player/Player.h"

#include "engine/animation/Animator.h"
#include "engine/core/Angle.h"
#include "engine/core/Assert.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ObjectPool.h"
#include "game/audio/GameSounds.h"
#include "game/combat/Bullet.h"
#include "game/combat/Weapon.h"
#include "game/flow/FinishZone.h"
#include "game/flow/GameController.h"
#include "game/flow/GameUI.h"
#include "game/flow/GlobalGameManager.h"
#include "game/flow/UpgradeShop.h"
#include "game/tween/LerpFunctions.h"
#include "game/tween/MathParabola.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace game
{
namespace
{
constexpr float kStreamSpacing = 0.2f;  // world x between parallel streams
constexpr int32_t kShotgunPellets = 5;  // per shotgun line
constexpr float kShotgunFanYaw = 13.0f; // absolute world yaw of the side fans
constexpr float kSideLineTurn = 10.0f;  // relative turn of other guns' side lines
constexpr glm::vec3 kHandsDrop{0.0f, 2.0f, 0.0f};
constexpr float kHandsDropTime = 0.2f;
constexpr float kHandsRaiseTime = 0.1f;
constexpr float kWeaponChangeDelay = 0.3f; // seconds from TakeWeapon to ChangeWeapon
constexpr float kSlideDipShare = 0.1f;     // the view dips in the first tenth of a slide
constexpr float kSlideRiseStart = 0.9f;    // and comes back in the last
// Bullets made at load: the shipped levels' autoplay has at most 36 in flight at once, and
// a bullet made in the middle of a level is a heap allocation in that frame.
constexpr size_t kBulletsPrewarmed = 48;
constexpr size_t kRotateLineBytes = 64; // "Try to rotate " and a number
constexpr size_t kMoneyListMade = 64;   // at least, beside the level's coins: a pickup never grows it

// Line 0 keeps the rig's heading; lines 1 and 2 are the side lines.
void TurnSideLine(zr::Transform& bullet, int32_t line, bool shotgun)
{
    if (line != 1 && line != 2)
        return;
    float side = line == 1 ? -1.0f : 1.0f;
    glm::vec3 euler = bullet.EulerAngles();
    euler.y = shotgun ? side * kShotgunFanYaw : euler.y + side * kSideLineTurn;
    bullet.SetEulerAngles(euler);
}
} // namespace

void Player::Awake() { Instance = this; }

void Player::Start()
{
    State = States::Walk;
    if (_bullet != nullptr)
        zr::ObjectPool::Prewarm(_bullet, kBulletsPrewarmed);
    _collectedMoney.reserve(std::max(GetWorld().FindAllWithTag("Money").size(), kMoneyListMade));
    if (GlobalGameManager::Instance)
        _gunUpgrade = UpgradeShop::GunValues(GlobalGameManager::Instance->Upgrades);
    TakeStartWeapon();
    if (zr::Ref<zr::Transform> mount = _camera->Parent())
        _cameraMountRest = mount->LocalPosition();
    if (!MeasureTrack())
        SetEnabled(false);
}

void Player::TakeStartWeapon()
{
    Weapon* weapon = _startWeapon->GetComponent<Weapon>();
    ZR_ASSERT(weapon != nullptr, "the start weapon " + _startWeapon->Path() + " has no Weapon");
    _currentWeapon = weapon;
    _currentWeaponType = weapon->Type;
    _shotAnimationName = std::string(WeaponStateName(_currentWeaponType)) + "Shot";
    _handsAnimator->SetInteger("Type", int32_t(_currentWeaponType));
    _handsAnimator->Play("HandsIdle");
    _currentFireRate = FireRateOf(*weapon);
}

float Player::FireRateOf(const Weapon& weapon) const { return weapon.FireRate * _gunUpgrade.fireRate; }

// The progress runs from the rig's start z to the finish object's z. A level without a
// finish ahead of the rig is refused here: the rig stays where it is.
bool Player::MeasureTrack()
{
    zr::GameObject* finish = GetWorld().FindWithTag("Finish");
    if (finish == nullptr)
    {
        zr::Log::Error("Player: no object tagged \"Finish\" in the level; the rig stays still");
        return false;
    }
    _finishObject = &finish->GetTransform();
    _startPlayerZ = GetTransform().Position().z;
    _finishZ = _finishObject->Position().z;
    _currentDistance = _totalDistance = _finishZ - _startPlayerZ;
    if (_totalDistance > 0.0f)
        return true;
    zr::Log::Error("Player: the object tagged \"Finish\" (" + finish->Path() +
                   ") must lie ahead of the rig, at a greater z; the rig stays still");
    return false;
}

void Player::StartGame() { SetCameraSwing(true); }

void Player::Update()
{
    if (!GameController::Instance->IsGame || !_isAlive)
        return;
    float deltaTime = zr::Time::DeltaTime();
    ReportProgress();
    if (State == States::Walk)
        Walk(deltaTime);
    if (State == States::Jump)
        FlyJump(deltaTime);
    if (IsActiveState(State))
        AimAndFire(deltaTime);
}

float Player::CourseShare() const
{
    if (!(_totalDistance > 0.0f))
        return 0.0f;
    return std::clamp((GetTransform().Position().z - _startPlayerZ) / _totalDistance, 0.0f, 1.0f);
}

void Player::ReportProgress()
{
    _currentDistance = _finishZ - GetTransform().Position().z;
    GameUI::Instance->UpdateProgress(1.0f - _currentDistance / _totalDistance);
}

void Player::Walk(float deltaTime)
{
    zr::Transform& rig = GetTransform();
    rig.SetPosition(rig.Position() + rig.Forward() * _followSpeed * deltaTime);
}

// The arc's fraction may pass 1 in the last frame; that point is used as it comes and
// the rig is not snapped to the target.
void Player::FlyJump(float deltaTime)
{
    _flyingTimer += deltaTime;
    // A jump without duration lands at once instead of dividing by zero.
    float fraction = _flyingTime > 0.0f ? _flyingTimer / _flyingTime : 1.0f;
    GetTransform().SetPosition(MathParabola::Parabola(_startPoint, _targetFlyingPoint, _flyingHeight, fraction));
    if (_flyingTimer <= _flyingTime)
        return;
    State = States::Walk;
    SetCameraSwing(true);
    _flyingFx->Stop();
}

void Player::AimAndFire(float deltaTime)
{
    TurnTowardAim();
    _currentFireRate -= deltaTime;
    if (_currentFireRate <= zr::kFrameTimeTolerance && _isShooting)
        FireVolley();
}

void Player::TurnTowardAim()
{
    zr::Transform& rig = GetTransform();
    glm::vec3 euler = rig.EulerAngles();
    euler.y = TurnedToward(euler.y, _currentRotationgY);
    rig.SetEulerAngles(euler);
}

float Player::TurnedToward(float yaw, float targetYaw) { return zr::Angle::TurnedToward(yaw, targetYaw, kTurnShare); }

void Player::FireVolley()
{
    Weapon& weapon = *_currentWeapon;
    _currentFireRate = FireRateOf(weapon);
    _handsAnimator->Play(_shotAnimationName);
    weapon.Shot();
    game::GameSounds::Play(game::GameSounds::ShotOf(_currentWeaponType), GetGameObject());
    float damage = _damageKoef * (weapon.Damage + _gunUpgrade.damage);
    for (int32_t stream = 0; stream < _shotCount; ++stream)
    {
        bool shotgun = _currentWeaponType == WeaponState::Shotgun;
        int32_t pellets = shotgun ? kShotgunPellets : 1;
        for (int32_t line = 0; line < _bulletCount; ++line)
            for (int32_t num = 0; num < pellets; ++num)
                SpawnBullet(stream, line, num, shotgun, damage);
    }
}

void Player::SpawnBullet(int32_t stream, int32_t line, int32_t num, bool shotgun, float damage)
{
    zr::GameObject& spawned = zr::ObjectPool::Spawn(_bullet);
    Bullet* bullet = spawned.GetComponent<Bullet>();
    ZR_ASSERT(bullet != nullptr, "the rig's bullet template has no Bullet: " + spawned.Path());
    zr::Transform& transform = spawned.GetTransform();
    glm::vec3 streamOffset{kStreamSpacing * float(stream + 1 - _shotCount), 0.0f, 0.0f};
    transform.SetPosition(_currentWeapon->ShotPoint->Position() + streamOffset);
    transform.SetRotation(GetTransform().Rotation());
    TurnSideLine(transform, line, shotgun);
    bullet->InitBullet(damage, num, _gunUpgrade.bulletSpeed);
}

void Player::StartRotatePlayer()
{
    if (!IsActiveState(State))
        return;
    _isShooting = true;
    float yaw = GetTransform().EulerAngles().y;
    _startRotatingY = yaw > kStartYawWrap ? yaw - 360.0f : yaw;
}

void Player::RotatePlayer(float deltaX, float /*deltaY*/)
{
    if (zr::Log::Wants(zr::LogLevel::Debug))
    {
        // Built in place: a line on every frame of a drag must not reach the heap (the
        // number itself fits in the string's own buffer).
        char line[kRotateLineBytes];
        int length = std::snprintf(line, sizeof line, "Try to rotate %s", zr::NumberFormat::General(deltaX).c_str());
        zr::Log::Debug(std::string_view(line, std::min(size_t(std::max(length, 0)), sizeof line - 1)));
    }
    if (!IsActiveState(State))
        return;
    _currentRotationgY = _startRotatingY + deltaX;
    float border = GameController::Instance->BorderY;
    if (std::abs(_currentRotationgY) >= std::abs(border))
        _currentRotationgY = (_currentRotationgY >= 0.0f ? 1.0f : -1.0f) * border;
}

void Player::FinishRotatePlayer() { _isShooting = false; }

void Player::TakeWeapon(WeaponState kind)
{
    StartRoutine(LerpFunctions::LocalLinearMovement(_hands, _hands->LocalPosition() - kHandsDrop, kHandsDropTime));
    _currentWeaponType = kind;
    _shotAnimationName = std::string(WeaponStateName(kind)) + "Shot";
    _handsAnimator->SetInteger("Type", int32_t(kind));
    _handsAnimator->Play("HandsIdle");
    _shootBeforeChangeWeapon = _isShooting;
    _isShooting = false;
    _takingFx->Play();
    Invoke("ChangeWeapon", kWeaponChangeDelay);
}

void Player::ChangeWeapon()
{
    size_t index = size_t(_currentWeaponType);
    ZR_ASSERT(index < _weaponCollection.size() && _weaponCollection[index],
              "the rig's _weaponCollection has no weapon object for " +
                  std::string(WeaponStateName(_currentWeaponType)));
    _startWeapon->SetActive(false);
    _startWeapon = _weaponCollection[index];
    _startWeapon->SetActive(true);
    StartRoutine(LerpFunctions::LocalLinearMovement(_hands, _hands->LocalPosition() + kHandsDrop, kHandsRaiseTime));
    Weapon* weapon = _startWeapon->GetComponent<Weapon>();
    ZR_ASSERT(weapon != nullptr, "the weapon object " + _startWeapon->Path() + " has no Weapon");
    _currentWeapon = weapon;
    _currentFireRate = FireRateOf(*weapon);
    _isShooting = _shootBeforeChangeWeapon;
}

void Player::StartJump(float jumpTime, float jumpHeight, float jumpDistance)
{
    _flyingTimer = 0.0f;
    State = States::Jump;
    _flyingTime = jumpTime;
    _flyingHeight = jumpHeight;
    _flyingDistance = jumpDistance;
    const zr::Transform& rig = GetTransform();
    _startPoint = rig.Position();
    _targetFlyingPoint = _startPoint + rig.Forward() * _flyingDistance;
    _flyingFx->Play();
}

// The view's mount dips over the first tenth of the slide and comes back over the last;
// the rig slides along a path fixed now, so turning during the slide does not bend it.
// The mount dips from and returns to its rest position of scene start, not to where it
// is now: a slide begun while an earlier one holds the view down would otherwise bring
// it back only to that dipped height, and the view would stay low for the whole level.
void Player::StartSlidingTackle(float tackleTime, float tackleHeight, float tackleDistance)
{
    _flyingTimer = 0.0f;
    State = States::SlidingTackle;
    _flyingTime = tackleTime;
    _flyingHeight = tackleHeight;
    _flyingDistance = tackleDistance;
    // After death the camera is detached and has no mount left to dip.
    if (zr::Ref<zr::Transform> mount = _camera->Parent())
    {
        glm::vec3 dipped = _cameraMountRest - glm::vec3(0.0f, _flyingHeight, 0.0f);
        StartRoutine(LerpFunctions::LocalSmoothMovement(mount, dipped, kSlideDipShare * _flyingTime));
        StartRoutine(LerpFunctions::LocalSmoothMovementWithDelay(kSlideRiseStart * _flyingTime, mount, _cameraMountRest,
                                                                 kSlideDipShare * _flyingTime));
    }
    zr::Transform& rig = GetTransform();
    glm::vec3 end = rig.Position() + rig.Forward() * _flyingDistance;
    StartRoutine(LerpFunctions::LinearMovementWithDelay(rig, end, _flyingTime, 0.0f));
    SetCameraSwing(false);
    _flyingFx->Play();
    Invoke("ContinueWalkingAfterSliding", _flyingTime);
}

// Up to the zip line, then along it; the level is completed when the ride ends.
void Player::StartFinishZipLine()
{
    State = States::FinishZipLine;
    _flyingFx->Play();
    const FinishZone& zone = *FinishZone::Instance;
    zr::Transform& rig = GetTransform();
    StartRoutine(LerpFunctions::LinearMovementWithDelay(rig, zone.StartPoint->Position(), zone.UpTime, 0.0f));
    StartRoutine(LerpFunctions::LinearMovementWithDelay(rig, zone.FinishPoint->Position(), zone.LineTime, zone.UpTime));
    Invoke("StartFinish", zone.UpTime + zone.LineTime);
}

void Player::ContinueWalkingAfterSliding()
{
    _flyingFx->Stop();
    SetCameraSwing(false);
    State = States::Walk;
}

void Player::StartFinish()
{
    State = States::Idle;
    SetCameraSwing(false);
    FinishZone::Instance->EnableHelicopter();
    GameController::Instance->FinishGame();
    _flyingFx->Stop();
    _finishFx->SetActive(true);
    _handsAnimator->SetBool("Finish", true);
}

void Player::StopParkourMode()
{
    State = States::Walk;
    _flyingFx->Stop();
}

void Player::SetCameraSwing(bool on) { _cameraSwingAnimator->SetEnabled(on); }

void Player::Describe(zr::ComponentType<Player>& type)
{
    type.Field("_followSpeed", &Player::_followSpeed);
    type.Field("_hands", &Player::_hands);
    type.Field("_startWeapon", &Player::_startWeapon).Carrying("Weapon");
    type.Field("_weaponCollection", &Player::_weaponCollection) // indexed by WeaponState
        .MinItems(zr::EnumNames<WeaponState>::names.size())
        .Carrying("Weapon");
    type.Field("_camera", &Player::_camera);
    type.Field("_bullet", &Player::_bullet);
    type.Field("_flyingFx", &Player::_flyingFx);
    type.Field("_takingFx", &Player::_takingFx);
    type.Field("_finishFx", &Player::_finishFx);
    type.Field("_handsAnimator", &Player::_handsAnimator);
    type.Field("_cameraSwingAnimator", &Player::_cameraSwingAnimator);
    type.Field("_cameraDeathCollider", &Player::_cameraDeathCollider);
    type.Field("_cameraDeathRb", &Player::_cameraDeathRb);
    type.Method<&Player::StartGame>("StartGame");
    type.Method<&Player::ContinueWalkingAfterSliding>("ContinueWalkingAfterSliding");
    type.Method<&Player::StartFinish>("StartFinish");
    type.Method<&Player::StopParkourMode>("StopParkourMode");
    type.Method<&Player::ChangeWeapon>("ChangeWeapon");
    type.Method<&Player::StartRotatePlayer>("StartRotatePlayer");
    type.Method<&Player::FinishRotatePlayer>("FinishRotatePlayer");
}
} // namespace game
