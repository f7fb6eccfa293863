// AudioSource: a sound emitter's settings. The engine has no audio output yet, so it
// plays nothing; game code sets and fades `volume`, which reads and writes within 0 … 1
// (a mixer's range) whatever a scene file or a caller gives it.
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace zr
{
class AudioSource final : public Component
{
    ZR_COMPONENT(AudioSource)
public:
    static void Describe(ComponentType<AudioSource>& type) { type.Field("volume", &AudioSource::volume_); }

    float Volume() const;
    void SetVolume(float volume);

private:
    float volume_ = 1.0f; // the scene file may write any number: read through Volume()
};
} // namespace zr
