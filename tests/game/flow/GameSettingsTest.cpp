// The player's settings: read from "Sound" and "Vibrate" when created (absent means on),
// written at once when changed and read back by the next run; sound off mutes the game;
// vibration off keeps buzzes from the vibrator.
#include "game/flow/GameSettings.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/World.h"
#include "engine/platform/Vibrator.h"
#include "tests/common/PulledAudioOutput.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace game
{
namespace
{
using game::GameSettings;

// Keeps each duration in order of arrival instead of passing it to a device, so a test can tell
// which buzzes got through and not merely how many.
class CountingVibrator final : public zr::Vibrator
{
public:
    void Vibrate(int milliseconds) override { buzzes.push_back(milliseconds); }
    std::vector<int> buzzes;
};

// One world with its own audio engine and vibrator, both installed globally for the life of the
// fixture. Members are destroyed in reverse order, so the world and its components go first, while
// the audio engine and the vibrator objects still exist; keep `world` declared last. The
// destructor body runs before that and clears both globals, so no installed pointer outlives its
// object.
struct Fixture
{
    Fixture() : audio(std::make_unique<zr::test::PulledAudioOutput>())
    {
        // EXPECT and not ASSERT, because a fatal GoogleTest assertion returns from the function
        // and cannot be used in a constructor.
        EXPECT_TRUE(audio.Start());
        zr::AudioEngine::Install(&audio);
        zr::Vibrator::Install(&vibrator);
    }
    ~Fixture()
    {
        zr::Vibrator::Install(nullptr);
        zr::AudioEngine::Install(nullptr);
    }
    GameSettings& Create() { return world.CreateObject("GameSettings").AddComponent<GameSettings>(); }

    zr::AudioEngine audio;
    CountingVibrator vibrator;
    zr::World world;
};
} // namespace

TEST(GameSettingsTest, StoredChoicesAreReadWhenCreatedAndAnAbsentKeyIsOn)
{
    struct Case
    {
        std::optional<int32_t> sound, vibrate;
        bool expectSound, expectVibrate;
    };
    // The last row shows that any nonzero number counts as on, negative ones included: 7 and -1
    // both read as true.
    const Case cases[] = {
        {std::nullopt, std::nullopt, true, true},
        {1, 1, true, true},
        {0, 1, false, true},
        {1, 0, true, false},
        {0, 0, false, false},
        {7, -1, true, true},
    };
    for (const Case& c : cases)
    {
        Fixture f;
        // The store has to be filled before Create(), since the component reads its keys when it
        // is created.
        if (c.sound)
            f.world.Store().Set("Sound", *c.sound);
        if (c.vibrate)
            f.world.Store().Set("Vibrate", *c.vibrate);
        GameSettings& settings = f.Create();
        // An absent key prints as -99 in a failure message, a number that no row stores.
        EXPECT_EQ(settings.Sound(), c.expectSound) << c.sound.value_or(-99);
        EXPECT_EQ(settings.Vibrate(), c.expectVibrate) << c.vibrate.value_or(-99);
        EXPECT_EQ(f.audio.Muted(zr::MuteReason::Settings), !c.expectSound);
    }
}

TEST(GameSettingsTest, ChangesAreStoredAtOnceAndReadBackByTheNextOne)
{
    Fixture f;
    GameSettings& first = f.Create();
    first.SetSound(false);
    first.SetVibrate(false);
    EXPECT_EQ(f.world.Store().Get("Sound"), 0);
    EXPECT_EQ(f.world.Store().Get("Vibrate"), 0);
    EXPECT_TRUE(f.audio.Muted(zr::MuteReason::Settings));
    // The first component is destroyed and a frame is run before the next is created, so the
    // values checked below come from a new component reading the same store and not from fields
    // left in the old one.
    f.world.Destroy(first.GetGameObject());
    f.world.Step();

    GameSettings& next = f.Create();
    EXPECT_FALSE(next.Sound());
    EXPECT_FALSE(next.Vibrate());
    next.SetSound(true);
    EXPECT_EQ(f.world.Store().Get("Sound"), 1);
    EXPECT_FALSE(f.audio.Muted(zr::MuteReason::Settings));
}

TEST(GameSettingsTest, ASecondOneLeavesTheFirstInCharge)
{
    Fixture f;
    GameSettings& first = f.Create();
    f.Create();
    EXPECT_EQ(GameSettings::Instance.get(), &first);
}

TEST(GameSettingsTest, BuzzesReachTheVibratorOnlyWhileVibrationIsOn)
{
    Fixture f;
    GameSettings::Buzz(50); // no settings component yet
    GameSettings& settings = f.Create();
    GameSettings::Buzz(GameSettings::kHitBuzzMs);
    settings.SetVibrate(false);
    GameSettings::Buzz(GameSettings::kWinBuzzMs);
    // Only the middle buzz may arrive: the 50 came before a settings component existed and the win
    // buzz while vibration was off. Comparing the whole list catches an extra buzz as well as a
    // missing one.
    EXPECT_EQ(f.vibrator.buzzes, (std::vector<int>{GameSettings::kHitBuzzMs}));
}
} // namespace game
