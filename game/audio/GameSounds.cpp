// The recipes: short, dry sounds that sit under each other when many play at once (a
// volley, a blast, a coin). Peaks stay below full scale so that a few at once rarely
// reach the mixer's clamp; the loud ones (shotgun, explosion) are the rare ones.
#include "game/audio/GameSounds.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"

#include <array>

namespace game
{
namespace
{
using zr::SoundSynth;
using zr::SynthLayer;
using zr::Wave;

// Turns each Sound into samples and plays it by name. Loading walks the enum, renders each value's
// recipe through the synth and hands the samples to the audio engine under the name in this table;
// playing looks the same name up again, so loading must come first. The table is indexed by the
// enum's value, so its order must match the enum's: Coin is value 9 and takes the tenth name. A
// name missing at the end would still compile and leave an empty entry, so a new sound needs its
// enumerator, its name and its recipe together.
constexpr std::array<std::string_view, size_t(Sound::Count)> kNames{"PistolShot",
                                                                    "ShotgunShot",
                                                                    "UZIShot",
                                                                    "AutoShot",
                                                                    "EnemyHit",
                                                                    "BlockHit",
                                                                    "EnemyDeath",
                                                                    "BlockBreak",
                                                                    "Explosion",
                                                                    "Coin",
                                                                    "WeaponBox",
                                                                    "DoubleShotBonus",
                                                                    "TripleBulletBonus",
                                                                    "DoubleDamageBonus",
                                                                    "Jump",
                                                                    "Slide",
                                                                    "ZipLine",
                                                                    "Win",
                                                                    "Lose",
                                                                    "UiTap",
                                                                    "RigHit"};

// A gunshot: a burst of filtered noise over a falling thump.
std::vector<float> Shot(float seconds, float brightHz, float thumpHz, float peak)
{
    // The thump slides to a third of its starting pitch and ends before the noise does. For the
    // pistol that is 180 Hz down to 60 Hz over 0.096 s, under 0.12 s of noise.
    return SoundSynth::Render({{.wave = Wave::Noise, .seconds = seconds, .decayPower = 3.0f, .lowPassHz = brightHz},
                               {.wave = Wave::Sine,
                                .startHz = thumpHz,
                                .endHz = thumpHz / 3.0f,
                                .seconds = seconds * 0.8f,
                                .decayPower = 2.0f,
                                .gain = 0.8f}},
                              peak);
}

// Notes one after another, each `step` seconds after the last.
std::vector<float> Chime(Wave wave, std::initializer_list<float> notesHz, float step, float last, float peak)
{
    // Holds the mix of the notes so far. An empty note list leaves it empty, and both loops at the
    // end then do nothing.
    std::vector<float> out;
    size_t index = 0;
    for (float hz : notesHz)
    {
        // The index is raised before the comparison, so it counts from 1 here and the delay below
        // uses index - 1. Every note but the last runs 1.3 steps and so overlaps the next one; the
        // last has its own length. Coin: the first note covers 0 to 0.078 s, the second 0.06 to
        // 0.24 s.
        const bool final = ++index == notesHz.size();
        std::vector<float> note = SoundSynth::Render({{.wave = wave,
                                                       .startHz = hz,
                                                       .endHz = hz,
                                                       .delaySeconds = step * float(index - 1),
                                                       .seconds = final ? last : step * 1.3f,
                                                       .decayPower = final ? 1.5f : 1.0f}},
                                                     1.0f);
        // Grows the mix to fit the note but never cuts it, so a long earlier note keeps its tail.
        // The delay is already part of the rendered note, which is why both are added from sample
        // 0.
        out.resize(std::max(out.size(), note.size()), 0.0f);
        for (size_t i = 0; i < note.size(); ++i)
            out[i] += note[i];
    }
    // Each note was rendered to a peak of 1, so overlapping notes can add up to more. The whole
    // mix is measured and then scaled once, which keeps the notes' balance.
    float loudest = 0.0f;
    for (float s : out)
        loudest = std::max(loudest, std::abs(s));
    // If the overlap reached 1.6 and the peak asked for is 0.4, every sample is multiplied by
    // 0.25. The division relies on the mix holding at least one sample that isn't zero.
    for (float& s : out)
        s *= peak / loudest;
    return out;
}

std::vector<float> Render(Sound sound)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a sound without a recipe.
    switch (sound)
    {
    case Sound::PistolShot: return Shot(0.12f, 3500.0f, 180.0f, 0.55f);
    case Sound::ShotgunShot: return Shot(0.30f, 1800.0f, 120.0f, 0.75f);
    case Sound::UZIShot: return Shot(0.06f, 5000.0f, 260.0f, 0.4f);
    case Sound::AutoShot: return Shot(0.09f, 4000.0f, 150.0f, 0.5f);
    case Sound::EnemyHit:
        return SoundSynth::Render(
            {{.wave = Wave::Sine, .startHz = 900.0f, .endHz = 500.0f, .seconds = 0.05f, .decayPower = 2.0f},
             {.wave = Wave::Noise, .seconds = 0.03f, .gain = 0.5f, .lowPassHz = 6000.0f}},
            0.4f);
    case Sound::BlockHit:
        return SoundSynth::Render(
            {{.wave = Wave::Triangle, .startHz = 260.0f, .endHz = 220.0f, .seconds = 0.07f, .decayPower = 3.0f},
             {.wave = Wave::Noise, .seconds = 0.04f, .gain = 0.6f, .lowPassHz = 2500.0f}},
            0.45f);
    // The noise stops at 0.15 s, so the rest of the 0.35 s is the falling saw alone.
    case Sound::EnemyDeath:
        return SoundSynth::Render({{.wave = Wave::Saw,
                                    .startHz = 300.0f,
                                    .endHz = 70.0f,
                                    .seconds = 0.35f,
                                    .decayPower = 1.5f,
                                    .lowPassHz = 1200.0f},
                                   {.wave = Wave::Noise, .seconds = 0.15f, .gain = 0.5f, .lowPassHz = 1500.0f}},
                                  0.55f);
    // The brighter noise starts 0.05 s late and ends at 0.25 s, inside the first layer, which sets
    // the total length of 0.4 s.
    case Sound::BlockBreak:
        return SoundSynth::Render(
            {{.wave = Wave::Noise, .seconds = 0.4f, .decayPower = 2.0f, .lowPassHz = 2200.0f},
             {.wave = Wave::Triangle, .startHz = 140.0f, .endHz = 60.0f, .seconds = 0.3f, .gain = 0.7f},
             {.wave = Wave::Noise, .delaySeconds = 0.05f, .seconds = 0.2f, .gain = 0.4f, .lowPassHz = 5000.0f}},
            0.65f, 7);
    // The three layers end at 0.2, 0.7 and 0.9 s, brightest first, so the sound darkens as it
    // fades to low noise. Its peak of 0.9 is the highest of the recipes.
    case Sound::Explosion:
        return SoundSynth::Render(
            {{.wave = Wave::Noise, .seconds = 0.9f, .decayPower = 1.8f, .lowPassHz = 700.0f},
             {.wave = Wave::Sine, .startHz = 80.0f, .endHz = 30.0f, .seconds = 0.7f, .decayPower = 1.5f},
             {.wave = Wave::Noise, .seconds = 0.2f, .gain = 0.5f, .lowPassHz = 4000.0f}},
            0.9f, 11);
    case Sound::Coin: return Chime(Wave::Square, {988.0f, 1319.0f}, 0.06f, 0.18f, 0.3f);
    // The square enters at 0.1 s on 440 Hz, the pitch the saw is about to reach at 0.15 s, so the
    // two join into one rise from 220 to 880 Hz over 0.25 s.
    case Sound::WeaponBox:
        return SoundSynth::Render(
            {{.wave = Wave::Saw, .startHz = 220.0f, .endHz = 440.0f, .seconds = 0.15f, .lowPassHz = 3000.0f},
             {.wave = Wave::Square,
              .startHz = 440.0f,
              .endHz = 880.0f,
              .delaySeconds = 0.1f,
              .seconds = 0.15f,
              .gain = 0.6f,
              .lowPassHz = 4000.0f}},
            0.45f);
    case Sound::DoubleShotBonus: return Chime(Wave::Sine, {660.0f, 880.0f}, 0.08f, 0.14f, 0.45f);
    case Sound::TripleBulletBonus: return Chime(Wave::Sine, {660.0f, 880.0f, 1100.0f}, 0.07f, 0.14f, 0.45f);
    // Both layers rise an octave together, the sine staying an octave above the square.
    case Sound::DoubleDamageBonus:
        return SoundSynth::Render(
            {{.wave = Wave::Square, .startHz = 220.0f, .endHz = 440.0f, .seconds = 0.25f, .lowPassHz = 2000.0f},
             {.wave = Wave::Sine, .startHz = 440.0f, .endHz = 880.0f, .seconds = 0.25f, .gain = 0.6f}},
            0.45f);
    case Sound::Jump:
        return SoundSynth::Render(
            {{.wave = Wave::Sine, .startHz = 250.0f, .endHz = 700.0f, .seconds = 0.22f, .attackSeconds = 0.01f}}, 0.4f);
    case Sound::Slide:
        return SoundSynth::Render(
            {{.wave = Wave::Noise, .seconds = 0.45f, .attackSeconds = 0.08f, .lowPassHz = 900.0f}}, 0.35f, 3);
    // At 1.2 s this is the longest recipe. Both layers share the same length, attack and decay, so
    // they swell and fade as one.
    case Sound::ZipLine:
        return SoundSynth::Render({{.wave = Wave::Saw,
                                    .startHz = 180.0f,
                                    .endHz = 320.0f,
                                    .seconds = 1.2f,
                                    .attackSeconds = 0.1f,
                                    .decayPower = 0.6f,
                                    .gain = 0.6f,
                                    .lowPassHz = 1500.0f},
                                   {.wave = Wave::Noise,
                                    .seconds = 1.2f,
                                    .attackSeconds = 0.1f,
                                    .decayPower = 0.6f,
                                    .gain = 0.4f,
                                    .lowPassHz = 3000.0f}},
                                  0.35f, 5);
    // Four rising notes: the last starts at 0.36 s and rings for 0.45 s, 0.81 s in all.
    case Sound::Win: return Chime(Wave::Triangle, {523.0f, 659.0f, 784.0f, 1047.0f}, 0.12f, 0.45f, 0.5f);
    // Three falling notes with a wider step, 1.04 s in all.
    case Sound::Lose: return Chime(Wave::Triangle, {392.0f, 330.0f, 262.0f}, 0.22f, 0.6f, 0.5f);
    case Sound::UiTap:
        return SoundSynth::Render(
            {{.wave = Wave::Sine, .startHz = 1200.0f, .endHz = 900.0f, .seconds = 0.04f, .decayPower = 2.0f}}, 0.3f);
    case Sound::RigHit:
        return SoundSynth::Render(
            {{.wave = Wave::Sine, .startHz = 140.0f, .endHz = 40.0f, .seconds = 0.35f, .decayPower = 2.0f},
             {.wave = Wave::Noise, .seconds = 0.18f, .decayPower = 3.0f, .gain = 0.7f, .lowPassHz = 1800.0f}},
            0.8f, 13);
    // Count is the number of sounds, not a sound; it leaves the switch and meets the assertion
    // below, as would a value outside the enum.
    case Sound::Count: break;
    }
    ZR_ASSERT(false, "every sound has a recipe");
    return {};
}
} // namespace

// The sound must be below Count, since its value is used directly as the index.
std::string_view GameSounds::Name(Sound sound) { return kNames[size_t(sound)]; }

// Casts each number below Count back to a Sound, which holds as long as the enumerators keep their
// default values, counting up from 0 without gaps.
void GameSounds::Load(zr::AudioEngine& engine)
{
    for (size_t i = 0; i < size_t(Sound::Count); ++i)
        engine.Load(std::string(kNames[i]), Render(Sound(i)));
}

// The volume is read from the source at the moment of the call. The source supplies only that; its
// position isn't used.
void GameSounds::Play(Sound sound, const zr::GameObject& source)
{
    // With no engine the call ends before the source is looked at, so game code can call this
    // without checking for headless play.
    zr::AudioEngine* engine = zr::AudioEngine::Current();
    if (engine == nullptr)
        return;
    const zr::AudioSource* settings = source.GetComponent<zr::AudioSource>();
    engine->Play(engine->Find(Name(sound)), settings != nullptr ? settings->Volume() : 1.0f);
}

// For sounds with no object behind them: the volume is left to the engine's default.
void GameSounds::Play(Sound sound)
{
    if (zr::AudioEngine* engine = zr::AudioEngine::Current())
        engine->Play(engine->Find(Name(sound)));
}

// Pairs each weapon state with its shot by name rather than by casting, so the two enums may be
// reordered independently.
Sound GameSounds::ShotOf(WeaponState weapon)
{
    switch (weapon)
    {
    case WeaponState::Pistol: return Sound::PistolShot;
    case WeaponState::Shotgun: return Sound::ShotgunShot;
    case WeaponState::UZI: return Sound::UZIShot;
    case WeaponState::Auto: return Sound::AutoShot;
    }
    // Reached only by a value that is none of the four states, which then sounds like the pistol.
    return Sound::PistolShot;
}
} // namespace game
