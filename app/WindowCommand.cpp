// `ziprun [--window] [--scene NAME] [--screenshot FILE --frames N] [--debug-draw]
// [--debug-ads] [--autoplay] [--size WxH] [--data-dir D]`: plays in a window (portrait
// 540 × 960 by default) until the window is closed or Escape is pressed, then prints the
// frame time. Ads show in the window (overlay and banner strip); --debug-ads adds keys to
// try them. With --screenshot it writes frame N (1 by default) as a PNG and quits; that
// works without a display under SDL_VIDEODRIVER=offscreen. A window that nobody can see
// (an off-screen video driver) runs only with --screenshot or --frames; otherwise it says
// so and exits 1. Watching the bot (--autoplay) keeps its progress in memory unless
// --data-dir names a folder, so it never advances the player's own save.
#include "WindowCommand.h"

#include "CommandLineNumber.h"
#include "DebugAdKeys.h"
#include "GameSession.h"
#include "HeadlessPlay.h"
#include "RunLimit.h"

#include "game/audio/GameSounds.h"
#include "game/autoplay/AutoplayBot.h"

#include "engine/audio/AudioEngine.h"

#include "engine/core/GameObject.h"

#include "engine/core/World.h"
#include "engine/platform/DesktopAdvertisingId.h"
#include "engine/platform/SdlAudioOutput.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowLoop.h"
#include "engine/render/DebugDraw.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>

namespace ziprun
{
namespace
{
bool ReadSize(const std::string& text, int& width, int& height)
{
    char x = 0;
    char rest = 0;
    return std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) == 3 && (x == 'x' || x == 'X') &&
           width >= 64 && width <= 8192 && height >= 64 && height <= 8192;
}

void ParseSize(const std::string& text, WindowFlags& flags) { ReadSize(text, flags.width, flags.height); }

// The screenshot is PNG data: any other extension would misname the file.
CLI::Validator PngNameValidator()
{
    return CLI::Validator(
        [](std::string& text) {
            std::string extension = std::filesystem::path(text).extension().string();
            std::transform(extension.begin(), extension.end(), extension.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
            return extension == ".png" ? std::string() : "the screenshot is written as PNG: name it FILE.png";
        },
        "FILE.png");
}

CLI::Validator SizeValidator()
{
    return CLI::Validator(
        [](std::string& text) {
            int width = 0, height = 0;
            return ReadSize(text, width, height) ? std::string() : "expected WxH, each 64 to 8192, e.g. 540x960";
        },
        "WxH");
}
} // namespace

void AddWindowOptions(CLI::App& app, WindowFlags& flags)
{
    app.add_flag("--window", flags.window, "Open a window even when no display is detected");
    app.add_option("--scene", flags.scene, "First scene to load (assets/scenes/NAME.json)")->capture_default_str();
    app.add_option("--screenshot", flags.screenshot, "Write a frame as a PNG to FILE.png and quit")
        ->check(PngNameValidator());
    AddWholeNumberOption(
        app, "--frames", flags.frames, 0, RunLimit::kMaxFrames,
        "With --screenshot: the frame to write (default 1); else stop after N (0: when the player quits)");
    app.add_flag("--debug-draw", flags.debugDraw, "Draw the debug lines and spheres");
    app.add_flag("--debug-ads", flags.debugAds, "Key I loads and shows an interstitial, key R a rewarded video");
    app.add_flag("--autoplay", flags.autoplay,
                 "Watch the autoplay bot play, level after level (progress kept in memory unless --data-dir)");
    app.add_option_function<std::string>(
           "--size", [&flags](const std::string& text) { ParseSize(text, flags); },
           "Window size in pixels, WxH (540x960)")
        ->check(SizeValidator());
    app.add_option("--data-dir", flags.shared.dataDir, "Folder of the saved progress (default: $XDG_DATA_HOME/ziprun)");
    app.add_option("--advertising-id", flags.shared.advertisingId,
                   "Advertising id to report (default: this install's)");
}

namespace
{
// The options of `app` among `names` that the command line gave, "--a, --b".
std::string GivenOptions(const CLI::App& app, std::initializer_list<const char*> names)
{
    std::string given;
    for (const char* name : names)
        if (app.count(name) > 0)
            given += std::string(given.empty() ? "" : ", ") + name;
    return given;
}
} // namespace

void RefuseWindowOnlyOptions(const CLI::App& app, const WindowFlags&)
{
    std::string given =
        GivenOptions(app, {"--scene", "--frames", "--debug-draw", "--debug-ads", "--autoplay", "--size", "--data-dir"});
    if (!given.empty())
        throw CLI::ValidationError(given, "no display found, and without a window the bot plays the shipped levels "
                                          "in memory: these options would be ignored (--window opens a window "
                                          "anyway; `ziprun sim` plays one scene headless)");
}

void RefuseWindowOptionsBefore(const CLI::App& command, bool takesDataOptions)
{
    const CLI::App& top = *command.get_parent();
    std::string given = GivenOptions(top, {"--window", "--scene", "--screenshot", "--frames", "--debug-draw",
                                           "--debug-ads", "--autoplay", "--size"});
    if (!takesDataOptions)
    {
        std::string data = GivenOptions(top, {"--data-dir", "--advertising-id"});
        given += given.empty() || data.empty() ? data : ", " + data;
    }
    if (!given.empty())
        throw CLI::ValidationError(given, "options of the window, given before `" + command.get_name() +
                                              "`, which would ignore them");
}

void RefuseDataDirThatIsNoFolder(const std::string& dataDir)
{
    std::error_code code;
    if (!dataDir.empty() && std::filesystem::exists(dataDir, code) && !std::filesystem::is_directory(dataDir, code))
        throw CLI::ValidationError("--data-dir", "\"" + dataDir + "\" is not a folder");
}

std::string ChosenDataDir(const std::string& own, const std::string& before, const std::string& command)
{
    if (!own.empty() && !before.empty() && own != before)
        throw CLI::ValidationError("--data-dir", "given twice with two folders: \"" + before + "\" before " + command +
                                                     ", \"" + own + "\" after it");
    const std::string& chosen = own.empty() ? before : own;
    RefuseDataDirThatIsNoFolder(chosen);
    return chosen;
}

bool WantsWindow(const WindowFlags& flags)
{
    return flags.window || !flags.screenshot.empty() || zr::Window::DisplayAvailable();
}

namespace
{
std::unique_ptr<zr::Window> OpenWindow(const WindowFlags& flags)
{
    zr::WindowOptions options;
    options.width = flags.width;
    options.height = flags.height;
    zr::Result<std::unique_ptr<zr::Window>> window = zr::Window::Open(options);
    if (!window)
    {
        std::fprintf(stderr, "ziprun: %s\n", window.Error().c_str());
        return nullptr;
    }
    return std::move(window.Value());
}

void AddDebugAdKeys(zr::World& world, const zr::Window& window)
{
    zr::GameObject& keys = world.CreateObject("DebugAdKeys");
    keys.AddComponent<DebugAdKeys>([&window](char letter) { return window.LetterPressed(letter); });
    world.DontDestroyOnLoad(keys);
}

int Report(const WindowFlags& flags, const zr::WindowLoopResult& result, const zr::Window& window)
{
    std::printf("window: %llu frames, %.2f ms a frame on average, %.2f ms at most (%s)\n",
                static_cast<unsigned long long>(result.frames), result.meanFrameSeconds * 1000.0,
                result.longestFrameSeconds * 1000.0, window.Describe().c_str());
    if (flags.screenshot.empty() || result.screenshotWritten)
        return 0;
    std::fprintf(stderr, "ziprun: %s\n",
                 result.error.empty() ? "the window closed before the screenshot frame" : result.error.c_str());
    return kRuntimeFailure;
}
} // namespace

// Installed before the World exists and removed after it is gone: components play
// sounds from their first Awake to their last OnDestroy.
std::unique_ptr<zr::AudioEngine> StartAudio()
{
    auto audio = std::make_unique<zr::AudioEngine>(std::make_unique<zr::SdlAudioOutput>());
    game::GameSounds::Load(*audio);
    zr::AudioEngine::Install(audio.get());
    audio->Start();
    return audio;
}

SessionOptions WindowSession(const WindowFlags& flags)
{
    SessionOptions options{flags.shared.dataDir, flags.shared.advertisingId, 1, false};
    options.inMemory = flags.autoplay && flags.shared.dataDir.empty();
    if (options.inMemory && options.advertisingId.empty() && zr::DesktopAdvertisingId::EnvironmentValue().empty())
        options.advertisingId = kHeadlessAdvertisingId;
    return options;
}

namespace
{
// Nobody sees an off-screen window: without a frame limit it would run unseen for ever.
bool RefuseUnseenWindow(const WindowFlags& flags)
{
    if (zr::Window::ShowsOnScreen() || !flags.screenshot.empty() || flags.frames > 0)
        return false;
    std::fprintf(stderr,
                 "ziprun: no window can be shown (SDL video driver \"%s\", no display): give --screenshot FILE.png "
                 "or --frames N to run it off screen, or leave out --window to let the bot play headless\n",
                 zr::Window::VideoDriver().c_str());
    return true;
}
} // namespace

int RunWindow(const WindowFlags& flags)
{
    RefuseDataDirThatIsNoFolder(flags.shared.dataDir);
    std::unique_ptr<zr::Window> window = OpenWindow(flags); // outlives the World, which draws into it
    if (window == nullptr)
        return kRuntimeFailure;
    if (RefuseUnseenWindow(flags))
        return kRuntimeFailure;
    std::unique_ptr<zr::AudioEngine> audio = StartAudio(); // after the window (whose end quits SDL), before the World
    GameSession::Opened opened = GameSession::Open(WindowSession(flags));
    if (!opened)
    {
        std::fprintf(stderr, "ziprun: %s\n", opened.Error().c_str());
        return kRuntimeFailure;
    }
    std::unique_ptr<GameSession> session = std::move(opened.Value());
    zr::World& world = session->GetWorld();
    zr::DebugDraw::SetEnabled(flags.debugDraw);
    world.Pointer().screen = window->Picture().size; // the first scene sees the real screen
    if (!world.LoadSceneNow(flags.scene))
        return kRuntimeFailure;
    if (flags.debugAds)
        AddDebugAdKeys(world, *window);

    zr::WindowLoopOptions loop;
    std::optional<game::AutoplayBot> bot;
    if (flags.autoplay)
        loop.pointer = &bot.emplace(world, game::AutoplayGoal{true, true, true}, window->Picture().size);
    loop.screenshotPath = flags.screenshot;
    if (flags.frames > 0)
        loop.screenshotFrame = flags.frames;
    loop.maxFrames = flags.screenshot.empty() ? flags.frames : 0;
    return Report(flags, zr::WindowLoop::Run(world, *window, loop), *window);
}
} // namespace ziprun
