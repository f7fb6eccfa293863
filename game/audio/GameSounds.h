// GameSounds: every sound of the game, made by SoundSynth recipes at start-up (nothing
// is shipped as a recording), and the one call that plays them. A sound plays at the
// volume of the AudioSource on the object that makes it, when that object has one, else
// at full volume. With no audio engine installed (headless play, tests) nothing sounds.
#pragma once

#include "game/combat/WeaponState.h"

#include <cstdint>
#include <string_view>

namespace zr
{
class AudioEngine;
class GameObject;
} // namespace zr

namespace game
{
enum class Sound : uint8_t
{
    PistolShot,
    ShotgunShot,
    UZIShot,
    AutoShot,
    EnemyHit,
    BlockHit,
    EnemyDeath,
    BlockBreak,
    Explosion,
    Coin,
    WeaponBox,
    DoubleShotBonus,
    TripleBulletBonus,
    DoubleDamageBonus,
    Jump,
    Slide,
    ZipLine,
    Win,
    Lose,
    UiTap,
    RigHit, // the rig runs into what kills it
    Count
};

class GameSounds
{
public:
    static std::string_view Name(Sound sound);
    // Renders and loads every sound; start-up only.
    static void Load(zr::AudioEngine& engine);
    static void Play(Sound sound, const zr::GameObject& source);
    static void Play(Sound sound);
    static Sound ShotOf(WeaponState weapon);
};
} // namespace game
