// GameSettings: the player's two choices, sound on or off and vibration on or off, kept
// in the progress store under "Sound" and "Vibrate" (1 on, 0 off; an absent key is on)
// and read when the component is created. It lives beside the progress store in the
// boot scene and survives scene loads. Sound off mutes everything; while an
// interstitial or a rewarded video shows, the game is muted through the SDK layer's ad
// sound callbacks, whatever the setting. Vibration has no desktop device: the flag
// decides whether Buzz reaches an installed vibrator (the web build's).
// The progress store's own `Vibrate` property is not this flag and is left alone.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace game
{
class GameSettings final : public zr::Component
{
    ZR_COMPONENT(GameSettings)
public:
    static constexpr std::string_view kSoundKey = "Sound";
    static constexpr std::string_view kVibrateKey = "Vibrate";
    static constexpr int kHitBuzzMs = 80;
    static constexpr int kWinBuzzMs = 40;

    static inline zr::Ref<GameSettings> Instance;

    bool Sound() const { return sound_; }
    bool Vibrate() const { return vibrate_; }
    // Each writes its key at once.
    void SetSound(bool on);
    void SetVibrate(bool on);
    // Buzzes when vibration is on and a settings component exists.
    static void Buzz(int milliseconds);

    void Awake() override;
    void OnDestroy() override;

    static void Describe(zr::ComponentType<GameSettings>& type);

private:
    bool ReadFlag(std::string_view key) const;
    void ApplySound() const;

    bool sound_ = true;
    bool vibrate_ = true;
    bool inCharge_ = false; // this one is `Instance` and owns the ad callbacks
};
} // namespace game
