// The ziprun subcommands. Each Add* registers one subcommand (with its own --help) on
// the application; when it runs, it stores the process exit code in `exitCode`.
// New commands add a function here and a file of their own.
// Exit codes: 0 success, kRuntimeFailure when something could not be done (a file, a
// folder, a level that did not end), kUsageError for a command line that cannot be run
// as written (thrown as CLI::ValidationError, so it prints like the parser's own errors).
#pragma once

#include <string>

namespace CLI
{
class App;
}
namespace zr
{
class FrameObserver;
}

namespace ziprun
{
constexpr int kRuntimeFailure = 1;
constexpr int kUsageError = 2;

// Options given before the subcommand that every subcommand honours.
struct SharedOptions
{
    std::string dataDir;
    std::string advertisingId;
};

// Throws a usage error when options of the window (or, for a command that does not take
// them, --data-dir and --advertising-id) come before `command`: it would ignore them.
void RefuseWindowOptionsBefore(const CLI::App& command, bool takesDataOptions);

// Throws a usage error when `dataDir` names something that exists and is not a folder.
void RefuseDataDirThatIsNoFolder(const std::string& dataDir);

// The data folder `command` uses: its own --data-dir (`own`), else the one given before
// it (`before`); empty for the default. Throws a usage error when the two name different
// folders or the chosen one is not a folder.
std::string ChosenDataDir(const std::string& own, const std::string& before, const std::string& command);

void AddLintCommand(CLI::App& app, int& exitCode);
// `observer`, when given, is told of every frame the run plays (the session bench).
void AddSimCommand(CLI::App& app, int& exitCode, const SharedOptions& shared, zr::FrameObserver* observer = nullptr);
void AddEventsCommand(CLI::App& app, int& exitCode, const SharedOptions& shared);
void AddServeCommand(CLI::App& app, int& exitCode, const SharedOptions& shared);
} // namespace ziprun
