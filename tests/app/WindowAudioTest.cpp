// `ziprun --window` with SDL's disk audio driver: the sound the game makes lands in a
// file, so a few seconds of Level1 played by the bot show that shots and hits are heard.
#include "ZiprunProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using apptest::Quoted;
using apptest::Scratch;

std::vector<float> ReadSamples(const std::string& bytes)
{
    // Integer division drops a partial sample at the end: 10 bytes give two floats and the last 2
    // bytes are left out. Copying the bytes, rather than casting the pointer, avoids reading
    // floats through a char buffer.
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

apptest::ProcessResult PlayLevel1(const Scratch& scratch, const std::string& audioDriver,
                                  const std::string& extraEnvironment = "")
{
    std::string environment = "env " + extraEnvironment + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=" + audioDriver +
                              " SDL_DISKAUDIOFILE=" + Quoted((scratch / "audio.raw").string());
    return apptest::RunZiprun(
        scratch, "--window --scene Level1 --autoplay --frames 300 --data-dir " + Quoted((scratch / "data").string()),
        environment);
}
} // namespace

TEST(WindowAudioTest, PlayingLevel1WritesNonSilentAudio)
{
    Scratch scratch;
    apptest::ProcessResult result = PlayLevel1(scratch, "disk");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<float> samples = ReadSamples(apptest::ReadFile(scratch / "audio.raw"));
    ASSERT_GT(samples.size(), size_t(44100)) << "at least half a second of stereo";
    size_t loud = 0;
    for (float s : samples)
    {
        // A NaN fails this comparison too, and the assertion ends the test at the first bad
        // sample.
        ASSERT_LE(std::abs(s), 1.0f);
        loud += std::abs(s) > 0.05f ? 1 : 0;
    }
    // With 50000 samples, more than 500 must exceed 0.05 in magnitude, so a few stray clicks are
    // not enough.
    EXPECT_GT(loud, samples.size() / 100) << "the bot's shots are heard";
}

// No driver at all, and ALSA asked for a card that no machine has (where libasound is
// installed, its probe of that card fails step by step): only the game's own line.
TEST(WindowAudioTest, WithoutAnAudioDeviceTheGameRunsAndSaysSoOnce)
{
    struct Case
    {
        const char* driver;
        const char* environment;
    };
    for (const Case& c : {Case{"no-such-driver", ""}, Case{"alsa", "AUDIODEV=hw:97,0"}})
    {
        SCOPED_TRACE(c.driver);
        Scratch scratch;
        apptest::ProcessResult result = PlayLevel1(scratch, c.driver, c.environment);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        size_t lines = 0;
        for (size_t at = result.err.find("audio:"); at != std::string::npos; at = result.err.find("audio:", at + 1))
            ++lines;
        EXPECT_EQ(lines, 1u) << result.err;
        EXPECT_NE(result.err.find("plays silent"), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find("ALSA lib"), std::string::npos) << "the library's own lines: " << result.err;
    }
}
