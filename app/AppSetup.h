// Start-up shared by every command: the component classes scene files may name.
#pragma once

namespace ziprun
{
// Registers every component class scene files may name: the engine's, the services'
// and the game's.
void RegisterAllComponents();
} // namespace ziprun
