/*
 * Starts and stops the SDL sound output with the driver chosen through SDL_AUDIODRIVER, which is
 * set before Start because SDL reads it when it opens audio.
 */
#include "engine/platform/SdlAudioOutput.h"

#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace zr;

TEST(SdlAudioOutput, AnUnknownDriverIsNoDeviceWithAReason)
{
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioMixer mixer;
    SdlAudioOutput output;
    Status started = output.Start(mixer);
    ASSERT_FALSE(started);
    EXPECT_NE(started.Error().find("no audio device"), std::string::npos) << started.Error();
    output.Stop(); // harmless after a failed start
    ::unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudioOutput, TheDummyDriverStartsAndStops)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Declared before the output, so it is destroyed after it and outlives its user.
    AudioMixer mixer;
    SdlAudioOutput output;
    Status started = output.Start(mixer);
    ASSERT_TRUE(started) << started.Error();
    EXPECT_NE(output.Describe().find("44100 Hz"), std::string::npos) << output.Describe();
    output.Stop();
    // A second Stop must do no harm.
    output.Stop();
    ::unsetenv("SDL_AUDIODRIVER");
}
