// The rig's contacts with the shipped level objects: deadly tags only while walking and
// alive, the thrown camera, money (also after death), bonuses, slides and the view's dip,
// a jump begun during a slide, a jump element that reacts once, the weapon box, block
// fragments and the finish zip line.
#include "tests/game/player/ContactTestRun.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/Weapon.h"

#include <algorithm>
#include <set>

namespace game
{
namespace
{
using contacttest::ContactRun;
using contacttest::kFrame;

constexpr const char* kCamera = "Rig/CameraMount/Camera";
constexpr const char* kMount = "Rig/CameraMount";
// The trailing slash lets a gun's name be appended directly, as in kGrip + "UZI".
constexpr const char* kGrip = "Rig/CameraMount/Camera/Hands/Arms/Grip/";

bool Flying(ContactRun& c) { return c.Get<zr::ParticleSystem>("Rig/FlyingFx").IsPlaying(); }
// The animator on the camera mount makes the view swing. A death and a slide both switch it off,
// and the tests read that here.
bool Swinging(ContactRun& c) { return c.Get<zr::Animator>(kMount).IsEnabled(); }
// Reads through the progress store's Instance, so it may be called only in a run that has the
// store.
int32_t Money() { return GlobalGameManager::Instance->Money; }
// Counts exact matches of the whole report text, so a test can tell one "fail Level_1" from two or
// none.
size_t Count(const std::vector<std::string>& reports, const std::string& report)
{
    return size_t(std::count(reports.begin(), reports.end(), report));
}

// Puts the rig into a state through the contact that begins it.
struct Entry
{
    const char* name;
    States state;
    const char* trigger; // nullptr: walking
};
const Entry kWalking{"walking", States::Walk, nullptr};
const Entry kJumping{"jumping", States::Jump, "Jump"};
const Entry kSliding{"sliding", States::SlidingTackle, "Slide1"};
const Entry kZipLine{"on the zip line", States::FinishZipLine, "FinishZone/FinishTrigger"};

// Expects a rig that is already playing and walking. An entry without a trigger touches nothing,
// so the rig just walks on for the five frames. The closing check keeps a case from testing the
// wrong state unnoticed.
void Enter(ContactRun& c, const Entry& entry)
{
    if (entry.trigger != nullptr)
        c.Touch(entry.trigger);
    c.run.Step(5); // well inside the jump, the slide or the rise
    EXPECT_EQ(c.Rig().State, entry.state) << entry.name;
}

// Each case pairs a state with an object and builds its own level, so one death can't leak into
// the next case. The same Enemy1 kills the walking rig but not one that jumps, slides or rides the
// zip line, which shows that the state decides and not the object.
TEST(PlayerContactsTest, DeadlyTagsKillOnlyARigThatWalks)
{
    struct Case
    {
        Entry entry;
        const char* object;
        bool dies;
    };
    const std::vector<Case> cases = {
        {kWalking, "Enemy1", true},  {kWalking, "Block", true},   {kWalking, "Hazard", true},
        {kJumping, "Enemy1", false}, {kSliding, "Enemy1", false}, {kZipLine, "Enemy1", false},
        {kJumping, "Hazard", false}, {kSliding, "Block", false},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(std::string(k.entry.name) + " into " + k.object);
        ContactRun c;
        c.Play();
        // Taken before the contact, because death detaches the camera and the path through the rig
        // would no longer lead to it.
        zr::Transform& camera = c.run.Object(kCamera).GetTransform();
        Enter(c, k.entry);
        c.Touch(k.object);
        EXPECT_EQ(PlayerTestPeer::Alive(c.Rig()), !k.dies);
        EXPECT_EQ(c.Active(k.object), !k.dies) << "the killer leaves the scene at once";
        EXPECT_EQ(c.Rig().State, k.entry.state) << "death leaves the state as it was";
        // Half a second past the two seconds the lose panel waits, so a missing panel means there
        // was no death and not that it is still to come.
        c.StepToAfterTouch(2.5);
        EXPECT_EQ(c.run.Shown("GameCanvas/LosePanel"), k.dies);
        EXPECT_EQ(Count(c.run.Reports(), "fail Level_1"), k.dies ? 1u : 0u);
        // A camera without a parent is the sign that it was thrown. In the cases the rig survives
        // it must still hang on its mount.
        EXPECT_EQ(camera.Parent() == nullptr, k.dies);
    }
}

TEST(PlayerContactsTest, DeathThrowsTheCameraAndTheLosePanelFollowsTwoSecondsLater)
{
    ContactRun c;
    c.Play();
    c.run.Step(10);
    zr::Transform& camera = c.run.Object(kCamera).GetTransform();
    // A copy from just before the contact. It serves twice: to show that detaching does not move
    // the camera, and as the start from which the throw is measured.
    const glm::vec3 cameraAt = camera.Position();
    c.Touch("Enemy1");
    EXPECT_EQ(camera.Parent(), nullptr);
    EXPECT_NEAR(glm::distance(camera.Position(), cameraAt), 0.0f, 1e-5f) << "detached where it was";
    EXPECT_TRUE(camera.GetGameObject().GetComponent<zr::SphereCollider>()->IsEnabled());
    zr::Rigidbody& body = *camera.GetGameObject().GetComponent<zr::Rigidbody>();
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_TRUE(body.UseGravity());
    // The forward speed of 20 carries the camera nearly 40 units in the two seconds before the
    // panel, so the check below for more than 30 leaves room.
    EXPECT_EQ(body.Velocity(), glm::vec3(0, 4, 20));
    EXPECT_FALSE(Swinging(c));
    EXPECT_EQ(c.run.Reports(), (std::vector<std::string>{"start Level_1", "fail Level_1"}));

    // The panel is checked one frame before the two seconds and again at them, which pins the
    // delay to a single frame.
    c.StepToAfterTouch(2.0 - kFrame);
    EXPECT_FALSE(c.run.Shown("GameCanvas/LosePanel"));
    EXPECT_GT(camera.Position().z, cameraAt.z + 30.0f) << "thrown on along the level";
    glm::vec3 euler = camera.EulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 1e-2f);
    EXPECT_NEAR(euler.y, 0.0f, 1e-2f);
    // The roll may be anything from 300 to 319, both included. The tolerance on each side only
    // absorbs the rounding of the conversion from a rotation to angles.
    EXPECT_GE(euler.z, 300.0f - 1e-2f);
    EXPECT_LE(euler.z, 319.0f + 1e-2f);
    EXPECT_NEAR(euler.z, std::round(euler.z), 1e-2f) << "rolled to a whole number of degrees";
    c.StepToAfterTouch(2.0);
    EXPECT_TRUE(c.run.Shown("GameCanvas/LosePanel"));
}

// The seed is passed to each run, so the twenty rolls differ from run to run and yet repeat each
// time the test is started.
TEST(PlayerContactsTest, TheDeathRollIsAWholeNumberFrom300To319)
{
    std::vector<int> rolls;
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        ContactRun c(true, seed);
        c.Play();
        zr::Transform& camera = c.run.Object(kCamera).GetTransform();
        c.Touch("Enemy1");
        c.StepToAfterTouch(1.5);
        float roll = camera.EulerAngles().z;
        // The rounded value is stored for the range checks, and the raw angle is then compared
        // with it, so a roll such as 305.4 would fail here even though it lies in the range.
        rolls.push_back(int(std::lround(roll)));
        EXPECT_NEAR(roll, float(rolls.back()), 1e-2f);
    }
    EXPECT_GE(*std::min_element(rolls.begin(), rolls.end()), 300);
    EXPECT_LE(*std::max_element(rolls.begin(), rolls.end()), 319);
    // A fixed roll would leave one value in the set. More than five different ones among twenty
    // runs shows a draw without demanding an even spread.
    EXPECT_GT(std::set<int>(rolls.begin(), rolls.end()).size(), 5u) << "drawn, not fixed";
}

TEST(PlayerContactsTest, ADeadRigCollectsMoneyAndIgnoresEnemies)
{
    ContactRun c;
    c.Play();
    c.Touch("Enemy1");
    ASSERT_FALSE(PlayerTestPeer::Alive(c.Rig()));
    // Read after the death, so the difference below comes from the coin alone.
    const int32_t before = Money();
    const glm::vec3 scale = c.run.Object("Coin").GetTransform().LocalScale();

    c.Touch("Coin");
    EXPECT_EQ(Money(), before + 1);
    // One frame past 0.3 seconds the pull-in has ended: the coin is at three tenths of its size
    // and at the rig's position. It stays in the scene until 0.4 seconds, which the next two steps
    // bracket by a frame on each side.
    c.StepToAfterTouch(0.3 + kFrame);
    EXPECT_NEAR(glm::distance(c.run.Object("Coin").GetTransform().LocalScale(), 0.3f * scale), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(c.run.Object("Coin").GetTransform().Position(), c.run.RigTransform().Position()), 0.0f,
                1e-4f)
        << "pulled into the rig";
    c.StepToAfterTouch(0.4 - kFrame);
    EXPECT_TRUE(c.Active("Coin"));
    EXPECT_TRUE(c.Get<zr::Collider>("Coin").IsEnabled()) << "a coin keeps its collider";
    c.StepToAfterTouch(0.4 + kFrame);
    EXPECT_FALSE(c.Active("Coin"));
    EXPECT_EQ(Money(), before + 1) << "counted once";

    // Enemy1 left the scene when it killed the rig, so a second enemy is needed. The touch also
    // restarts the time since the touch, so the 2.5 seconds below run from here.
    c.Touch("Enemy2");
    EXPECT_TRUE(c.Active("Enemy2"));
    c.StepToAfterTouch(2.5);
    EXPECT_EQ(Count(c.run.Reports(), "fail Level_1"), 1u) << "a dead rig does not die again";
}

TEST(PlayerContactsTest, MoneyIsCountedOnlyWithTheProgressStore)
{
    for (bool store : {true, false})
    {
        SCOPED_TRACE(store ? "with the store" : "a level started on its own");
        ContactRun c(store);
        c.Play();
        // Without the store there is no money to read, and Money() would go through an empty
        // Instance, so a placeholder is used that is never compared.
        int32_t before = store ? Money() : 0;
        c.Touch("Coin");
        EXPECT_EQ(bool(GlobalGameManager::Instance), store);
        if (store)
        {
            EXPECT_EQ(Money(), before + 1);
        }
        c.StepToAfterTouch(0.5);
        EXPECT_FALSE(c.Active("Coin")) << "picked up either way";
    }
}

// One more coin on top of INT32_MAX would overflow a signed 32-bit count, so the sum has to stop
// at the limit instead of wrapping to a negative amount.
TEST(PlayerContactsTest, MoneyHoldsAtTheLargest32BitValue)
{
    ContactRun c;
    c.Play();
    GlobalGameManager::Instance->Money = INT32_MAX;
    c.Touch("Coin");
    EXPECT_EQ(Money(), INT32_MAX);
}

TEST(PlayerContactsTest, BonusesAddStreamsSetThreeLinesAndDoubleTheDamage)
{
    struct Case
    {
        std::vector<const char*> taken;
        int32_t shotCount;
        int32_t bulletCount;
        float damageKoef;
    };
    // A stream bonus adds one each time, so two of them make 1 + 1 + 1 = 3 streams. A line bonus
    // sets the count to three, so a second one leaves it at 3. The last case takes all kinds in
    // one level to show that they do not disturb each other.
    const std::vector<Case> cases = {
        {{"Double1"}, 2, 1, 1.0f},
        {{"Double1", "Double2"}, 3, 1, 1.0f},
        {{"Triple1", "Triple2"}, 1, 3, 1.0f},
        {{"Damage"}, 1, 1, 2.0f},
        {{"Damage", "Triple1", "Double1", "Double2"}, 3, 3, 2.0f},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::vector<std::string>(k.taken.begin(), k.taken.end())));
        ContactRun c;
        c.Play();
        for (const char* bonus : k.taken)
        {
            const glm::vec3 scale = c.run.Object(bonus).GetTransform().LocalScale();
            c.Touch(bonus);
            // Unlike a coin, a bonus loses its collider at the first touch, so it can't be taken a
            // second time while it shrinks.
            EXPECT_FALSE(c.Get<zr::Collider>(bonus).IsEnabled()) << bonus;
            EXPECT_TRUE(c.Get<zr::ParticleSystem>("Rig/TakingFx").IsPlaying());
            // A bonus shrinks in half the time of a coin and further, to 0.15 of its size after
            // 0.15 seconds, but like the coin it is hidden at 0.4 seconds.
            c.StepToAfterTouch(0.15 + kFrame);
            EXPECT_NEAR(glm::distance(c.run.Object(bonus).GetTransform().LocalScale(), 0.15f * scale), 0.0f, 1e-5f);
            c.StepToAfterTouch(0.4 - kFrame);
            EXPECT_TRUE(c.Active(bonus));
            c.StepToAfterTouch(0.4 + kFrame);
            EXPECT_FALSE(c.Active(bonus)) << bonus;
        }
        // Checked only after the last bonus, so the numbers are the sum of everything taken and a
        // later pickup must not reset an earlier one.
        EXPECT_EQ(PlayerTestPeer::ShotCount(c.Rig()), k.shotCount);
        EXPECT_EQ(PlayerTestPeer::BulletCount(c.Rig()), k.bulletCount);
        EXPECT_EQ(PlayerTestPeer::DamageKoef(c.Rig()), k.damageKoef);
    }
}

TEST(PlayerContactsTest, ASlideDipsTheViewHoldsItAndBringsItBackAsItEnds)
{
    ContactRun c; // Slide1: TackleTime 1, TackleHeight 0.5
    c.Play();
    zr::Transform& mount = c.run.Object(kMount).GetTransform();
    const float rest = mount.LocalPosition().y;
    const float startZ = c.run.RigTransform().Position().z;
    c.Touch("Slide1");
    EXPECT_FALSE(c.Get<zr::Collider>("Slide1").IsEnabled());
    EXPECT_TRUE(Flying(c));
    EXPECT_FALSE(Swinging(c));
    float previous = rest;
    // Walks through the slide frame by frame and checks the view's height by phase. With a
    // TackleTime of 1 it goes down during the first 0.1 seconds, stays 0.5 lower until 0.9 and is
    // back at 1.0, the moment the state returns to walking. The extra 0.2 seconds show that it
    // then stays at rest.
    while (c.SinceTouch() < 1.2)
    {
        const double t = c.SinceTouch();
        const float y = mount.LocalPosition().y;
        SCOPED_TRACE(t);
        if (t < 0.1)
        {
            // Equality is allowed because the first pass runs before any step, when the view may
            // still be at its rest height.
            EXPECT_LE(y, previous) << "dipping";
            EXPECT_GE(y, rest - 0.5f - 1e-5f);
        }
        else if (t < 0.9)
        {
            EXPECT_NEAR(y, rest - 0.5f, 1e-5f) << "held down";
        }
        else if (t < 1.0)
        {
            EXPECT_GT(y, rest - 0.5f) << "coming back";
            EXPECT_LT(y, rest);
        }
        else
        {
            EXPECT_NEAR(y, rest, 1e-5f) << "back";
        }
        EXPECT_EQ(c.Rig().State, t < 1.0 ? States::SlidingTackle : States::Walk);
        previous = y;
        c.run.Step();
    }
    // The expected way is 6 units of slide plus 0.2 seconds at a walking speed of 5, 7 units in
    // all. The tolerance of 0.2 covers a frame or two more or less.
    EXPECT_NEAR(c.run.RigTransform().Position().z - startZ, 6.0f + 0.2f * 5.0f, 0.2f)
        << "the slide's 6 units, then walking";
    EXPECT_FALSE(Flying(c));
    EXPECT_FALSE(Swinging(c));
}

// Slides that overlap each move the same mount. One that took the height at its own start as the
// rest would, begun while the view is down, bring the mount back too low, and the error would grow
// with each slide.
TEST(PlayerContactsTest, AfterAnyNumberOfSlidesTheMountIsBackAtItsRest)
{
    struct Case
    {
        const char* name;
        std::vector<double> gaps; // seconds between the touches of Slide1, Slide2, (Slide3)
    };
    // The gaps are chosen by the phases of a one-second slide. In the last case Slide3 begins 0.5
    // + 0.45 = 0.95 seconds after Slide1, within the rise from 0.9 to 1.0. In the third, 0.05
    // falls within the 0.1 seconds of the dip.
    const std::vector<Case> cases = {
        {"one after the other", {1.2, 1.2}},
        {"the second begun while the first holds the view down", {0.5}},
        {"each begun during the previous dip", {0.05, 0.05}},
        {"the third begun as the first rises", {0.5, 0.45}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        ContactRun c;
        c.Play();
        zr::Transform& mount = c.run.Object(kMount).GetTransform();
        const glm::vec3 rest = mount.LocalPosition();
        const char* slides[] = {"Slide1", "Slide2", "Slide3"};
        c.Touch(slides[0]);
        for (size_t i = 0; i < k.gaps.size(); ++i)
        {
            c.StepToAfterTouch(k.gaps[i]);
            // Each gap leads to the next slide, so a case with n gaps touches n + 1 slides and can
            // have at most two gaps.
            c.Touch(slides[i + 1]);
        }
        c.StepToAfterTouch(1.5);
        EXPECT_EQ(c.Rig().State, States::Walk);
        EXPECT_NEAR(glm::distance(mount.LocalPosition(), rest), 0.0f, 1e-5f);
    }
}

TEST(PlayerContactsTest, AJumpMetDuringASlideIsCutShortByTheSlidesEnd)
{
    ContactRun c; // the jump trigger: JumpTime 1
    c.Play();
    c.Touch("Slide1");
    // Kept as an absolute time, because touching the jump restarts the time since the touch while
    // the slide's end is still due one second after this.
    const double slideBegan = c.Now();
    c.StepToAfterTouch(0.5);
    c.Touch("Jump");
    EXPECT_EQ(c.Rig().State, States::Jump) << "begun at once, in the slide";
    EXPECT_FALSE(c.Get<zr::Collider>("Jump").IsEnabled());
    c.StepUntil(slideBegan + 1.0 - kFrame);
    EXPECT_EQ(c.Rig().State, States::Jump);
    // The jump began at 0.5 seconds and would last until 1.5, but the slide's end at 1.0 puts the
    // rig back to walking.
    c.StepUntil(slideBegan + 1.0);
    EXPECT_EQ(c.Rig().State, States::Walk) << "the slide's end, half-way through the jump";
    EXPECT_LT(c.SinceTouch(), 0.5);
    EXPECT_FALSE(Flying(c));
    EXPECT_FALSE(Swinging(c)) << "the slide's end leaves the swing off";
}

// A jump outruns the coin's pull-in: the coin leaves the rig's trigger and enters it again,
// and each entry must not count again.
TEST(PlayerContactsTest, ACoinJustPastAJumpTriggerCountsOnce)
{
    for (float pastJump : {0.0f, 0.25f, 0.5f, 0.75f})
    {
        SCOPED_TRACE(pastJump);
        ContactRun c; // the jump trigger: JumpDistance 8, JumpTime 1
        c.Play();
        // Both objects are placed on the track and the rig walks into them by itself, since the
        // coin can leave the trigger and enter it again only through the rig's real motion.
        c.run.Object("Jump").GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
        c.run.Object("Coin").GetTransform().SetPosition({0.0f, 1.0f, 3.0f + pastJump});
        const int32_t before = Money();
        c.run.Step(200); // through the jump and well past its landing
        EXPECT_EQ(Money(), before + 1);
        EXPECT_FALSE(c.Active("Coin")) << "pulled in and hidden";
    }
}

TEST(PlayerContactsTest, AJumpElementReactsOnlyToTheFirstTouch)
{
    ContactRun c; // the jump trigger: JumpDistance 8, JumpTime 1
    c.Play();
    zr::Transform& rig = c.run.RigTransform();
    zr::Transform& jump = c.run.Object("Jump").GetTransform();
    jump.SetPosition({0.0f, 0.0f, 3.0f}); // on the track, ahead of the rig
    int jumps = 0;
    States last = c.Rig().State;
    for (int pass = 0; pass < 2; ++pass)
    {
        rig.SetPosition({0.0f, 0.0f, 0.0f}); // back in front of it
        for (int frame = 0; frame < 160; ++frame)
        {
            c.run.Step();
            // Counts only the change into the jump, so the many frames of one jump add up to one.
            if (c.Rig().State == States::Jump && last != States::Jump)
                ++jumps;
            last = c.Rig().State;
        }
        // The element stands at 3, so a rig beyond 4 has passed it. Without this check a second
        // pass that never got there would also count no jump.
        EXPECT_GT(rig.Position().z, 4.0f) << "walked through it";
    }
    EXPECT_EQ(jumps, 1);
    EXPECT_FALSE(c.Get<zr::Collider>("Jump").IsEnabled());
}

// Run with and without a held finger, because the pickup pauses the shooting and then has to
// restore what it was: a rig that did not shoot before must not start on its own.
TEST(PlayerContactsTest, AWeaponBoxBringsItsGunUpAfterPointThreeSecondsAndRestoresShooting)
{
    for (bool holding : {true, false})
    {
        SCOPED_TRACE(holding ? "holding" : "not holding");
        ContactRun c;
        c.Play(holding);
        ASSERT_EQ(PlayerTestPeer::Shooting(c.Rig()), holding);
        zr::Transform& hands = c.run.Object("Rig/CameraMount/Camera/Hands").GetTransform();
        const glm::vec3 handsAt = hands.LocalPosition();
        zr::Animator& handsAnimator = c.Get<zr::Animator>("Rig/CameraMount/Camera/Hands");

        c.Touch("Box");
        EXPECT_FALSE(PlayerTestPeer::Shooting(c.Rig())) << "paused for the change";
        EXPECT_EQ(PlayerTestPeer::WeaponType(c.Rig()), WeaponState::UZI);
        EXPECT_EQ(handsAnimator.GetInteger("Type"), 2);
        EXPECT_EQ(handsAnimator.CurrentState(), "HandsIdle");
        EXPECT_FALSE(c.Get<zr::Collider>("Box").IsEnabled());
        EXPECT_TRUE(c.Get<zr::ParticleSystem>("Rig/TakingFx").IsPlaying());

        // One frame before the change the hands are 2 units down and the pistol is still the one
        // shown. The guns are swapped at 0.3 seconds, at the bottom of the move, and the way up
        // takes another 0.3.
        c.StepToAfterTouch(0.3 - kFrame);
        EXPECT_NEAR(hands.LocalPosition().y, handsAt.y - 2.0f, 1e-5f) << "the hands dropped";
        EXPECT_TRUE(c.Active(std::string(kGrip) + "Pistol"));
        EXPECT_FALSE(PlayerTestPeer::Shooting(c.Rig()));
        c.StepToAfterTouch(0.3);
        EXPECT_FALSE(c.Active(std::string(kGrip) + "Pistol"));
        EXPECT_TRUE(c.Active(std::string(kGrip) + "UZI"));
        EXPECT_EQ(PlayerTestPeer::Shooting(c.Rig()), holding) << "the value from the pickup comes back";
        c.StepToAfterTouch(0.6);
        EXPECT_NEAR(glm::distance(hands.LocalPosition(), handsAt), 0.0f, 1e-5f) << "and came back up";
        EXPECT_FALSE(c.Active("Box"));
        if (holding)
        {
            EXPECT_EQ(handsAnimator.CurrentState(), "UZIShot");
            const float uziDamage = c.Get<Weapon>(std::string(kGrip) + "UZI").Damage;
            bool uzi = false;
            // Bullets the pistol fired before the pickup may still be flying, so one match is
            // enough. No damage bonus was taken, so the factor is 1 and a bullet carries exactly
            // its gun's damage.
            for (zr::GameObject* bullet : c.run.Bullets())
                uzi = uzi || bullet->GetComponent<Bullet>()->Damage == uziDamage;
            EXPECT_TRUE(uzi) << "a bullet of the UZI's damage";
        }
    }
}

// A fragment disappears for a living and a dead rig alike, and the contact does not change whether
// the rig is alive.
TEST(PlayerContactsTest, ABlockFragmentIsSwitchedOff)
{
    for (bool alive : {true, false})
    {
        SCOPED_TRACE(alive ? "alive" : "dead");
        ContactRun c;
        c.Play();
        if (!alive)
            c.Touch("Enemy1");
        c.Touch("Cell");
        EXPECT_FALSE(c.Active("Cell"));
        EXPECT_EQ(PlayerTestPeer::Alive(c.Rig()), alive);
    }
}

TEST(PlayerContactsTest, TheFinishZipLineCompletesTheLevelAfterUpAndLineTime)
{
    ContactRun c; // UpTime 0.5, LineTime 2
    c.Play();
    zr::Animator& helicopter = c.Get<zr::Animator>("FinishZone/Helicopter");
    const glm::vec3 lineStart = c.run.Object("FinishZone/ZipStart").GetTransform().Position();
    const glm::vec3 lineEnd = c.run.Object("FinishZone/ZipEnd").GetTransform().Position();
    c.Touch("FinishZone/FinishTrigger");
    EXPECT_EQ(c.Rig().State, States::FinishZipLine);
    EXPECT_TRUE(Flying(c));
    EXPECT_TRUE(c.Get<zr::Collider>("FinishZone/FinishTrigger").IsEnabled()) << "the trigger keeps its collider";

    c.StepToAfterTouch(0.5);
    // The rise takes UpTime, 0.5 seconds, so by now the rig must be within 2 % of the line's
    // length from its start.
    EXPECT_LT(glm::distance(c.run.RigTransform().Position(), lineStart), glm::distance(lineStart, lineEnd) * 0.02f)
        << "up at the line";
    // UpTime and LineTime add up to 2.5 seconds. Until the last frame before that the game must
    // still be running, with the helicopter's animator off and nothing reported as complete.
    c.StepToAfterTouch(2.5 - kFrame);
    EXPECT_TRUE(c.run.Controller().IsGame);
    EXPECT_FALSE(helicopter.IsEnabled());
    EXPECT_EQ(Count(c.run.Reports(), "complete Level_1"), 0u);
    c.StepToAfterTouch(2.5);
    EXPECT_FALSE(c.run.Controller().IsGame) << "completed 2.5 s after the contact";
    EXPECT_TRUE(helicopter.IsEnabled());
    EXPECT_EQ(c.Rig().State, States::Idle);
    EXPECT_NEAR(glm::distance(c.run.RigTransform().Position(), lineEnd), 0.0f, 1e-4f);
    EXPECT_EQ(c.run.Reports(), (std::vector<std::string>{"start Level_1", "complete Level_1"}));

    // The win panel comes one second after the completion, 2.5 + 1 = 3.5 seconds after the
    // contact, and is again checked one frame before and at that time.
    c.StepToAfterTouch(3.5 - kFrame);
    EXPECT_FALSE(c.run.Shown("GameCanvas/WinPanel"));
    c.StepToAfterTouch(3.5);
    EXPECT_TRUE(c.run.Shown("GameCanvas/WinPanel"));
    EXPECT_TRUE(helicopter.IsEnabled());
}
} // namespace
} // namespace game
