// AudioSource: the volume is kept within 0 … 1 on both write and read.
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioEngine.h"

#include <algorithm>

namespace zr
{
float AudioSource::Volume() const { return std::clamp(volume_, 0.0f, 1.0f); }
void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::PlayOneShot(SoundHandle sound) const
{
    if (AudioEngine* engine = AudioEngine::Current())
        engine->Play(sound, Volume());
}
} // namespace zr
