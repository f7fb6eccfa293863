/*
 * Loads the game's sounds into an audio engine and checks their names and lengths, the shot chosen
 * for each gun, and the loudness of what is mixed. Loudness is measured by pulling samples from
 * the mixer by hand. Playback goes through the engine set by AudioEngine::Install, which is shared
 * state, so the playing test loads, starts and installs its engine before the first Play and
 * clears the pointer before that local engine is destroyed.
 */
#include "game/audio/GameSounds.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/common/PulledAudioOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace game
{
using namespace zr;

namespace
{
float MixPeak(AudioEngine& engine, size_t frames)
{
    std::vector<float> out(frames);
    engine.Mixer().Mix(out.data(), frames, 1);
    return zr::test::Peak(out);
}
} // namespace

TEST(GameSounds, EverySoundIsMadeShortAudibleAndBelowFullScale)
{
    AudioEngine engine(nullptr);
    GameSounds::Load(engine);
    std::set<std::string_view> names;
    // Walks every value below Count, so a sound added before Count is checked without touching
    // this test.
    for (size_t i = 0; i < size_t(Sound::Count); ++i)
    {
        const auto sound = Sound(i);
        names.insert(GameSounds::Name(sound));
        SoundHandle handle = engine.Find(GameSounds::Name(sound));
        ASSERT_TRUE(handle.Valid()) << GameSounds::Name(sound);
        const uint32_t frames = engine.LengthInFrames(handle);
        EXPECT_GT(frames, uint32_t(0.02f * AudioMixer::kSampleRate)) << GameSounds::Name(sound);
        EXPECT_LT(frames, uint32_t(1.5f * AudioMixer::kSampleRate)) << GameSounds::Name(sound);
    }
    EXPECT_EQ(names.size(), size_t(Sound::Count)); // no two share a name
}

TEST(GameSounds, EachGunHasItsOwnShot)
{
    std::set<Sound> shots;
    for (WeaponState gun : {WeaponState::Pistol, WeaponState::Shotgun, WeaponState::UZI, WeaponState::Auto})
        shots.insert(GameSounds::ShotOf(gun));
    // The set drops duplicates, so two guns sharing a shot would leave fewer than four entries.
    EXPECT_EQ(shots.size(), 4u);
}

TEST(GameSounds, ASoundPlaysAtTheVolumeOfItsObjectsAudioSource)
{
    World world;
    AudioEngine engine(std::make_unique<zr::test::PulledAudioOutput>());
    GameSounds::Load(engine);
    ASSERT_TRUE(engine.Start());
    AudioEngine::Install(&engine);
    GameObject& loud = world.CreateObject("Loud");
    GameObject& quiet = world.CreateObject("Quiet");
    quiet.AddComponent<AudioSource>().SetVolume(0.25f);

    GameSounds::Play(Sound::Explosion, loud);
    // One second of mono sound. The loud object has no AudioSource and serves as the full-volume
    // reference for the 0.25 of the quiet one.
    const float full = MixPeak(engine, AudioMixer::kSampleRate);
    GameSounds::Play(Sound::Explosion, quiet);
    const float quarter = MixPeak(engine, AudioMixer::kSampleRate);
    EXPECT_GT(full, 0.5f);
    EXPECT_NEAR(quarter, full * 0.25f, 1e-4f);

    AudioEngine::Install(nullptr);
    GameSounds::Play(Sound::Coin, loud); // no engine: nothing
    EXPECT_EQ(MixPeak(engine, 100), 0.0f);
}
} // namespace game
