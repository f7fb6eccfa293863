// The audio module's part of the engine's component list.
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"

namespace zr
{
void RegisterAudioComponents(ComponentRegistry& registry) { registry.Register<AudioSource>(); }
} // namespace zr
