// The game goes quiet while an interstitial or a rewarded video shows: the ad stand-in's
// open and close events reach the settings component through the SDK layer's ad sound
// callbacks, which mute and unmute the audio engine.
#include "tests/game/sdk/SdkTestRun.h"

#include "engine/audio/AudioEngine.h"
#include "game/flow/GameSettings.h"
#include "game/sdk/VornikSDKMonetization.h"
#include "tests/common/PulledAudioOutput.h"

namespace game
{
namespace
{
using Monetization = VornikSDK::Monetization;

class AdSoundMuteTest : public sdktest::SdkTestRun
{
protected:
    AdSoundMuteTest() : audio_(std::make_unique<zr::test::PulledAudioOutput>())
    {
        EXPECT_TRUE(audio_.Start());
        zr::AudioEngine::Install(&audio_);
    }
    ~AdSoundMuteTest() override { zr::AudioEngine::Install(nullptr); }

    void BootWithSettings()
    {
        Boot();
        world_->CreateObject("GameSettings").AddComponent<game::GameSettings>();
    }
    bool AdMuted() const { return audio_.Muted(zr::MuteReason::Ad); }

    zr::AudioEngine audio_;
};
} // namespace

TEST_F(AdSoundMuteTest, AnInterstitialMutesTheGameUntilItCloses)
{
    BootWithSettings();
    RunUntil(2.0f); // the first interstitial has loaded
    EXPECT_FALSE(AdMuted());
    Monetization::ShowInterstitial("level_end", true);
    Run(0.25f);
    EXPECT_TRUE(AdMuted());
    EXPECT_EQ(audio_.EffectiveGain(), 0.0f);
    Run(2.0f); // closed by the headless presenter
    EXPECT_FALSE(AdMuted());
    EXPECT_EQ(audio_.EffectiveGain(), 1.0f);
}

TEST_F(AdSoundMuteTest, ARewardedVideoMutesTheGameUntilItClosesAndSoundOffStaysOff)
{
    BootWithSettings();
    game::GameSettings::Instance->SetSound(false);
    RunUntil(2.0f);
    ASSERT_TRUE(Monetization::IsRewardedVideoAvailable());
    Monetization::ShowRewardedVideo("coins", "shop");
    Run(0.25f);
    EXPECT_TRUE(AdMuted());
    Run(2.0f);
    EXPECT_FALSE(AdMuted());
    EXPECT_EQ(audio_.EffectiveGain(), 0.0f) << "the player's sound setting still holds";
}
} // namespace game
