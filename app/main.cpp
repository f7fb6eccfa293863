// ziprun: the game's one executable. The command line picks a subcommand (lint, sim...);
// each lives in its own file and registers itself in Commands.h. Without one it plays in
// a window, or, with no display, lets the autoplay bot play the shipped levels headless.
// A command line that cannot run as written exits with kUsageError after saying why.
#include "AssetsOption.h"
#include "Commands.h"
#include "HeadlessPlay.h"
#include "WindowCommand.h"

#include "engine/core/Ref.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv)
{
    CLI::App app{"ziprun: a 3D runner-shooter and its tools"};
    app.set_version_flag("--version", "ziprun " ZIPRUN_VERSION);
    int exitCode = 0;
    ziprun::WindowFlags window;
    ziprun::AddLintCommand(app, exitCode);
    ziprun::AddSimCommand(app, exitCode, window.shared);
    ziprun::AddEventsCommand(app, exitCode, window.shared);
    ziprun::AddServeCommand(app, exitCode, window.shared);
    ziprun::AddWindowOptions(app, window);
    ziprun::AddAssetsOption(app);
    try
    {
        app.parse(argc, argv);
        if (!app.get_subcommands().empty())
            return exitCode;
        if (ziprun::WantsWindow(window))
            return ziprun::RunWindow(window);
        ziprun::RefuseWindowOnlyOptions(app, window);
    }
    catch (const CLI::ParseError& error)
    {
        return app.exit(error) == 0 ? 0 : ziprun::kUsageError; // help and version exit 0
    }
    catch (const zr::RefError& error)
    {
        // A scene that passed its checks but reached for an object it does not hold (an
        // enemy in a scene without the rig): the run stops with what was missing, not an abort.
        std::cerr << "ziprun: the scene stopped: " << error.what() << "\n";
        return ziprun::kRuntimeFailure;
    }
    std::cout << "ziprun: no display found, so the autoplay bot plays the shipped levels headless"
                 " (--window opens a window anyway)\n";
    return ziprun::PlayShippedLevels(std::cout, window.shared.advertisingId);
}
