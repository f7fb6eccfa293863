// The ziprun subcommands. Each Add* registers one subcommand (with its own --help) on
// the application; when it runs, it stores the process exit code in `exitCode`.
// New commands add a function here and a file of their own.
#pragma once

namespace CLI
{
class App;
}

namespace ziprun
{
void AddLintCommand(CLI::App& app, int& exitCode);
void AddSimCommand(CLI::App& app, int& exitCode);
void AddEventsCommand(CLI::App& app, int& exitCode);
} // namespace ziprun
