// Player: the player rig, the first-person body that carries the camera and the weapon
// hands and walks the level by itself. Its frame loop is the game's main loop: while the
// level is played and the rig is alive, each frame reports the progress toward the
// object tagged "Finish", moves the rig by its state (walking along its forward
// direction, or flying a jump arc), turns it toward the aim and, while the finger is
// held, fires volleys of bullets from the object pool at the weapon's fire rate.
//
// Aiming: a hold starts from the rig's yaw (taken one turn lower above `kStartYawWrap`);
// the drag sideways sets the target yaw, one degree per percent of the screen width,
// limited to ± BorderY; each frame the rig covers the share `kTurnShare` of the shorter
// way to the target.
//
// A volley is `_shotCount` parallel streams `kStreamSpacing` apart along world x (the
// last at the muzzle), each of `_bulletCount` lines (line 1 and 2 turned `kSideLineTurn`
// either way, or for the shotgun pointed at world yaw ∓`kShotgunFanYaw`), each line one
// bullet or, for the shotgun, `kShotgunPellets` pellets. Every bullet carries
// `_damageKoef` × the weapon's Damage. The shop's upgrades, read when the level starts,
// act only through the gun's values: they scale its FireRate and its bullets' speed and
// add whole points to its Damage (nothing changes without upgrades).
//
// Contacts (OnTriggerEnter, in PlayerContacts.cpp) look the other object's tag up in the
// TouchTable: its deadly rows ("Destroy", "Enemy", "Death") kill a living rig in Walk
// (and are ignored in every other state); the others are money, jump and slide triggers,
// weapon boxes, the three bonuses, block fragments and the finish trigger. Jumps, slides and
// the finish run test no state, so each starts its own movement at once, also during
// another; StartJump, StartSlidingTackle, StartFinishZipLine, TakeWeapon and Die are the
// movements and changes that contacts begin.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "game/combat/WeaponState.h"
#include "game/flow/Upgrade.h"
#include "game/player/States.h"
#include "game/player/TouchTable.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr
{
class Animator;
class Collider;
class ParticleSystem;
class Rigidbody;
} // namespace zr

namespace game
{
class Weapon;

// How a rig died: what killed it, the name of the object (empty when none was named) and
// the share of the course, 0 … 1, it had walked.
struct RigDeath
{
    DeathCause cause = DeathCause::None;
    std::string killer;
    float share = 0.0f;
};

class Player final : public zr::Component
{
    ZR_COMPONENT(Player)
public:
    // The rig of the current level scene.
    static inline zr::Ref<Player> Instance;
    // Degrees: a hold's start yaw above this is taken one turn lower, so that a rig facing
    // slightly left of the course starts from a small negative yaw.
    static constexpr float kStartYawWrap = 300.0f;
    // Of the remaining turn toward the target yaw, covered each frame.
    static constexpr float kTurnShare = 0.15f;
    // One frame's turn: the yaw (degrees) after covering `kTurnShare` of the shorter way
    // round to `targetYaw`. The rig's turn and every prediction of it use this one rule.
    static float TurnedToward(float yaw, float targetYaw);

    States State = States::Walk;

    // From the level controller when the start panel is tapped: the camera swing begins.
    void StartGame();
    // Named methods scheduled by the slide and the finish run.
    void ContinueWalkingAfterSliding();
    void StartFinish();
    // Ends a wall run (nothing enters Parkour yet).
    void StopParkourMode();

    // Aiming, from the level controller's touch controls.
    void StartRotatePlayer();
    void RotatePlayer(float deltaX, float deltaY);
    void FinishRotatePlayer();
    // Named method, `kWeaponChangeDelay` after TakeWeapon: the new gun comes up in hand.
    void ChangeWeapon();

    // Movements begun by contacts. The caller switches off the element's collider.
    void StartJump(float jumpTime, float jumpHeight, float jumpDistance);
    void StartSlidingTackle(float tackleTime, float tackleHeight, float tackleDistance);
    void StartFinishZipLine();
    // A weapon box was touched: the hands drop and ChangeWeapon follows after
    // `kWeaponChangeDelay`.
    void TakeWeapon(WeaponState kind);
    // The one way the rig dies: the frame loop stops for good, `removed` (the killer, when
    // it leaves the scene) is switched off, the death is recorded, the hit sounds, the
    // camera is thrown off and the level controller's GameOver follows.
    void Die(DeathCause cause = DeathCause::None, std::string_view killer = {}, zr::GameObject* removed = nullptr);
    // The death of this rig, once it has died.
    const std::optional<RigDeath>& Death() const { return _death; }
    // The share of the course walked so far, 0 … 1 (from the start z toward the finish).
    float CourseShare() const;
    // The yaw the rig is turning toward, degrees; read by the path guide.
    float TargetYaw() const { return _currentRotationgY; }
    // False once the rig has died; read by tools that watch a run (the autoplay report).
    bool IsAlive() const { return _isAlive; }
    // The walking speed, units per second (level data); read by course checks.
    float WalkSpeed() const { return _followSpeed; }

    void Awake() override;
    void Start() override;
    void Update() override;
    // Reacts to the object that carries `other`, by its tag.
    void OnTriggerEnter(zr::Collider& other) override;

    static void Describe(zr::ComponentType<Player>& type);

private:
    friend class PlayerTestPeer;

    void TakeStartWeapon();
    float FireRateOf(const Weapon& weapon) const;
    bool MeasureTrack();
    void ReportProgress();
    void Walk(float deltaTime);
    void FlyJump(float deltaTime);
    void AimAndFire(float deltaTime);
    void TurnTowardAim();
    void FireVolley();
    void SpawnBullet(int32_t stream, int32_t line, int32_t num, bool shotgun, float damage);
    void SetCameraSwing(bool on);

    // Contact reactions (PlayerContacts.cpp).
    bool React(TouchEffect effect, zr::GameObject& object);
    void DieOn(zr::GameObject& killer);
    void ThrowCameraOff();
    bool CollectMoney(zr::GameObject& money);
    void JumpFrom(zr::GameObject& trigger);
    void SlideFrom(zr::GameObject& trigger);
    void TakeWeaponBox(zr::GameObject& box);
    void TakeBonus(zr::GameObject& bonus);

    // Level editor data.
    float _followSpeed = 5.0f;
    zr::Ref<zr::Transform> _hands;
    zr::Ref<zr::GameObject> _startWeapon;
    std::vector<zr::Ref<zr::GameObject>> _weaponCollection; // indexed by WeaponState
    zr::Ref<zr::Transform> _camera;                         // its parent is the camera mount
    zr::TemplateRef _bullet;
    zr::Ref<zr::ParticleSystem> _flyingFx;
    zr::Ref<zr::ParticleSystem> _takingFx;
    zr::Ref<zr::GameObject> _finishFx;
    zr::Ref<zr::Animator> _handsAnimator;
    zr::Ref<zr::Animator> _cameraSwingAnimator;
    zr::Ref<zr::Collider> _cameraDeathCollider;
    zr::Ref<zr::Rigidbody> _cameraDeathRb;

    // Run-time state.
    GunUpgrade _gunUpgrade;
    WeaponState _currentWeaponType = WeaponState::Pistol;
    zr::Ref<Weapon> _currentWeapon;
    zr::Ref<zr::Transform> _finishObject;
    std::vector<zr::Ref<zr::GameObject>> _collectedMoney; // a coin keeps its collider: count it once
    glm::vec3 _cameraMountRest{0.0f};                     // the camera mount's local position at scene start
    glm::vec3 _startPoint{0.0f};
    glm::vec3 _targetFlyingPoint{0.0f};
    std::string _shotAnimationName;
    float _startRotatingY = 0.0f;
    float _currentRotationgY = 0.0f;
    float _currentFireRate = 0.0f;
    float _flyingTimer = 0.0f;
    float _flyingTime = 0.0f;
    float _flyingDistance = 0.0f;
    float _flyingHeight = 0.0f;
    float _startPlayerZ = 0.0f;
    float _finishZ = 0.0f;
    float _currentDistance = 0.0f;
    float _totalDistance = 0.0f;
    int32_t _shotCount = 1;
    int32_t _bulletCount = 1;
    float _damageKoef = 1.0f;
    bool _isAlive = true;
    std::optional<RigDeath> _death;
    bool _isShooting = false;
    bool _shootBeforeChangeWeapon = false;
};
} // namespace game
