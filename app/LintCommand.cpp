// `ziprun lint [DIR]`: checks every scene and template under DIR (the shipped assets by
// default), then, when the files pass, whether every level's course is closed. Prints
// every problem and exits 1, or prints a one-line summary and exits 0.
#include "AppSetup.h"
#include "AssetsOption.h"
#include "Commands.h"

#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/scene/AssetLinter.h"
#include "engine/scene/AssetPath.h"
#include "game/flow/CourseCheck.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

namespace ziprun
{
namespace
{
int RunLint(const std::string& dir)
{
    RegisterAllComponents();
    // Controllers are read from the folder being checked, as its scenes and templates are.
    zr::AnimatorControllerLibrary::SetRoot(dir);
    zr::LintReport report = zr::AssetLinter::LintDirectory(dir);
    if (report.Passed())
        game::CourseCheck::CheckDirectory(dir, report.problems); // builds scenes: only sound files
    for (const zr::Problem& problem : report.problems.All())
        std::printf("%s\n", problem.Text().c_str());
    std::printf("%s\n", report.Summary().c_str());
    return report.Passed() ? 0 : 1;
}
} // namespace

void AddLintCommand(CLI::App& app, int& exitCode)
{
    CLI::App* lint = app.add_subcommand("lint", "Check every scene and template of an assets folder");
    auto dir = std::make_shared<std::string>();
    lint->add_option("dir", *dir,
                     "Assets folder (with scenes/ and templates/; default: --assets, else the shipped one)");
    AddAssetsOption(*lint);
    lint->callback([lint, dir, &exitCode] {
        RefuseWindowOptionsBefore(*lint, false);
        exitCode = RunLint(dir->empty() ? zr::DefaultAssetDir().string() : *dir);
    });
}
} // namespace ziprun
