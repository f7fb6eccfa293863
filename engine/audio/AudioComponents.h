#pragma once

namespace zr
{
class ComponentRegistry;
// Registers the audio module's component classes for scene files.
void RegisterAudioComponents(ComponentRegistry& registry);
} // namespace zr
