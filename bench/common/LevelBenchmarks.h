// LevelBenchmarks: one benchmark a level of the boot scene's list, and the hidden window
// the benchmarks that draw share. A bot's run of a level is deterministic, so each level
// runs a fixed number of iterations and reports the time it measured itself.
#pragma once

#include "engine/platform/Window.h"
#include "engine/scene/AssetPath.h"
#include "game/autoplay/ShippedLevels.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zr::bench
{
// The shipped levels' scene names in play order, or nothing once the reason is printed.
inline std::optional<std::vector<std::string>> ShippedLevelNames(const char* program)
{
    zr::Result<std::vector<std::string>> names = game::ShippedLevels::SceneNames(zr::DefaultAssetDir());
    if (!names)
    {
        std::fprintf(stderr, "%s: %s\n", program, names.Error().c_str());
        return std::nullopt;
    }
    return names.Value();
}

// Registers "prefix/<scene>" for every level, each calling fn(state, level number, args...).
template <class Fn, class... Args>
void RegisterEachLevel(const std::vector<std::string>& scenes, const std::string& prefix, int iterations, Fn fn,
                       Args... args)
{
    for (size_t i = 0; i < scenes.size(); ++i)
        benchmark::RegisterBenchmark((prefix + "/" + scenes[i]).c_str(), fn, int(i + 1), args...)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
}

// A hidden window without vsync (offscreen GL when no display is set), or null once the
// reason the `skipped` benchmarks do not run is printed.
inline std::unique_ptr<zr::Window> OpenHiddenWindow(const char* program, const char* skipped)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0); // a display, when set, is used as it is
    zr::WindowOptions options;
    options.title = program;
    options.vsync = false;
    options.visible = false;
    zr::Result<std::unique_ptr<zr::Window>> window = zr::Window::Open(options);
    if (!window)
    {
        std::fprintf(stderr, "%s: no window, so no %s runs: %s\n", program, skipped, window.Error().c_str());
        return nullptr;
    }
    return std::move(window.Value());
}
} // namespace zr::bench
