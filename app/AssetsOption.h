// --assets DIR: run on another copy of the assets (a level maker's) instead of the shipped
// ones. The folder must hold a scenes folder; once the option is read, every scene,
// template, resource and animation controller of the run comes from it.
#pragma once

namespace CLI
{
class App;
}

namespace ziprun
{
void AddAssetsOption(CLI::App& command);
} // namespace ziprun
