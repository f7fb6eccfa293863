// AudioSource: a sound emitter's settings. Game code sets and fades `volume`, which
// reads and writes within 0 … 1 (a mixer's range) whatever a scene file or a caller
// gives it; PlayOneShot plays a loaded sound at that volume on the installed engine.
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace zr
{
struct SoundHandle;

class AudioSource final : public Component
{
    ZR_COMPONENT(AudioSource)
public:
    static void Describe(ComponentType<AudioSource>& type) { type.Field("volume", &AudioSource::volume_); }

    float Volume() const;
    void SetVolume(float volume);
    void PlayOneShot(SoundHandle sound) const;

private:
    float volume_ = 1.0f; // the scene file may write any number: read through Volume()
};
} // namespace zr
