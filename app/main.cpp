// ziprun: the game's one executable. The command line picks a subcommand (lint, sim...);
// each lives in its own file and registers itself in Commands.h. Without one it plays in
// a window, or, with no display, lets the autoplay bot play the shipped levels headless.
#include "Commands.h"
#include "HeadlessPlay.h"
#include "WindowCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv)
{
    CLI::App app{"ziprun: a 3D runner-shooter and its tools"};
    app.set_version_flag("--version", "ziprun " ZIPRUN_VERSION);
    int exitCode = 0;
    ziprun::AddLintCommand(app, exitCode);
    ziprun::AddSimCommand(app, exitCode);
    ziprun::AddEventsCommand(app, exitCode);
    ziprun::WindowFlags window;
    ziprun::AddWindowOptions(app, window);
    CLI11_PARSE(app, argc, argv);
    if (app.get_subcommands().empty())
    {
        if (ziprun::WantsWindow(window))
            return ziprun::RunWindow(window);
        std::cout << "ziprun: no display found, so the autoplay bot plays the shipped levels headless"
                     " (--window opens a window anyway)\n";
        return ziprun::PlayShippedLevels(std::cout, window.advertisingId);
    }
    return exitCode;
}
