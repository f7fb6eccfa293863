// Start-up shared by every command: the component classes scene files may name.
#pragma once

namespace ziprun
{
// Registers the engine's components (and, as they land, the game's) once.
void RegisterAllComponents();
} // namespace ziprun
