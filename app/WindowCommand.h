// Playing in a window: the top-level options of `ziprun` (no subcommand) and the run.
#pragma once

#include "Commands.h"
#include "GameSession.h"

#include "engine/audio/AudioEngine.h"

#include "engine/platform/Window.h"

#include <cstdint>
#include <memory>
#include <string>

namespace CLI
{
class App;
}

namespace ziprun
{
struct WindowFlags
{
    bool window = false; // open a window even when no display is detected
    std::string scene = "Boot";
    std::string screenshot; // write frame `frames` as a PNG and quit
    uint64_t frames = 0;    // with --screenshot: the frame to write (0: the first); else stop after N (0: never)
    bool debugDraw = false;
    bool debugAds = false; // keys I and R request an interstitial and a rewarded video
    bool autoplay = false; // the autoplay bot plays, through the same pointer a player uses
    int width = zr::WindowOptions::kDefaultWidth;
    int height = zr::WindowOptions::kDefaultHeight;
    SharedOptions shared; // --data-dir and --advertising-id, also read by the subcommands
};

void AddWindowOptions(CLI::App& app, WindowFlags& flags);
// True when `ziprun` without a subcommand should open a window.
bool WantsWindow(const WindowFlags& flags);
// Where no window opens, an option of the window would be ignored: throws a usage error
// naming the options given (the headless tour takes only --advertising-id).
void RefuseWindowOnlyOptions(const CLI::App& app, const WindowFlags& flags);
// The session of the window: the bot's tour keeps its progress in memory unless a folder
// is named (then with the headless tour's advertising id, unless one is given).
SessionOptions WindowSession(const WindowFlags& flags);
// The sounds loaded and the output started; installed before the World exists and
// removed after it is gone (components play sounds from their first Awake to their last
// OnDestroy).
std::unique_ptr<zr::AudioEngine> StartAudio();
// Opens the window, loads the scene and runs until the player quits; the exit code.
int RunWindow(const WindowFlags& flags);
} // namespace ziprun
