/*
 * Caches the two stored flags when the component wakes, then keeps cache and store in step through
 * the setters. Ads and the player's choice mute under separate reasons, so neither overwrites the
 * other's. Only the first instance hooks the ad callbacks, and only it unhooks them.
 */
#include "game/flow/GameSettings.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/World.h"
#include "engine/platform/Vibrator.h"
#include "game/sdk/VornikSDKMonetization.h"

namespace game
{
namespace
{
void MuteForAd(bool muted)
{
    if (zr::AudioEngine* audio = zr::AudioEngine::Current())
        audio->SetMuted(zr::MuteReason::Ad, muted);
}
} // namespace

void GameSettings::Awake()
{
    if (Instance)
        return; // the first one stays in charge
    Instance = this;
    inCharge_ = true;
    sound_ = ReadFlag(kSoundKey);
    vibrate_ = ReadFlag(kVibrateKey);
    ApplySound();
    VornikSDK::Monetization::SetOnAdSoundIn([] { MuteForAd(true); });
    VornikSDK::Monetization::SetOnAdSoundOut([] { MuteForAd(false); });
    GetWorld().DontDestroyOnLoad(GetGameObject());
}

void GameSettings::OnDestroy()
{
    // A duplicate hooked nothing, so clearing here would cut off the instance in charge.
    if (!inCharge_)
        return;
    VornikSDK::Monetization::SetOnAdSoundIn(nullptr);
    VornikSDK::Monetization::SetOnAdSoundOut(nullptr);
    // With the callbacks gone, an ad still showing could no longer lift its own mute.
    MuteForAd(false);
}

bool GameSettings::ReadFlag(std::string_view key) const
{
    const zr::KeyValueStore& store = GetWorld().Store();
    // Has tells an absent key from a stored 0: absent gives true, 0 false, 1 true.
    return !store.Has(key) || store.Get(key) != 0;
}

void GameSettings::SetSound(bool on)
{
    sound_ = on;
    GetWorld().Store().Set(kSoundKey, on ? 1 : 0);
    ApplySound();
}

void GameSettings::SetVibrate(bool on)
{
    vibrate_ = on;
    GetWorld().Store().Set(kVibrateKey, on ? 1 : 0);
}

void GameSettings::ApplySound() const
{
    if (zr::AudioEngine* audio = zr::AudioEngine::Current())
        audio->SetMuted(zr::MuteReason::Settings, !sound_);
}

void GameSettings::Buzz(int milliseconds)
{
    if (Instance && Instance->vibrate_)
        zr::Vibrator::Buzz(milliseconds);
}

void GameSettings::Describe(zr::ComponentType<GameSettings>&) {}
} // namespace game
