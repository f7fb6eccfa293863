/*
 * Turns a state's running time into values for its tracks. ClipTime first brings that time into
 * the clip's range, then the samplers look up the last key at or before it. SampleVector blends
 * that key with the next; SampleActive returns its flag unblended.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/core/Assert.h"

#include <algorithm>
#include <cmath>

namespace zr
{
namespace
{
// Index of the last key at or before `time` (0 when `time` is before every key).
size_t KeyAtOrBefore(const std::vector<AnimationKey>& keys, float time)
{
    auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& key) { return t < key.time; });
    return after == keys.begin() ? 0 : size_t(after - keys.begin()) - 1;
}
} // namespace

AnimationClip::AnimationClip(std::vector<AnimationTrack> tracks, float length, bool loop)
    : tracks_(std::move(tracks)), length_(length), loop_(loop)
{
    ZR_ASSERT(length_ >= 0.0f, "a clip length is never negative");
    for (const AnimationTrack& track : tracks_)
        ZR_ASSERT(!track.keys.empty(), "every track has a key");
}

float AnimationClip::ClipTime(float stateTime) const
{
    if (length_ <= 0.0f)
        return 0.0f;
    if (!loop_)
        return std::clamp(stateTime, 0.0f, length_);
    // fmod keeps the sign, so a negative time counts back from the end: at length 2, -0.5 becomes
    // 1.5.
    float wrapped = std::fmod(stateTime, length_);
    return wrapped < 0.0f ? wrapped + length_ : wrapped;
}

glm::vec3 AnimationClip::SampleVector(const AnimationTrack& track, float clipTime)
{
    const auto& keys = track.keys;
    size_t i = KeyAtOrBefore(keys, clipTime);
    // A time before the first key or past the last has no pair to blend, and keys[i + 1] must
    // exist below.
    if (i + 1 >= keys.size() || clipTime <= keys[i].time)
        return keys[i].value;
    const AnimationKey& a = keys[i];
    const AnimationKey& b = keys[i + 1];
    float u = std::clamp((clipTime - a.time) / (b.time - a.time), 0.0f, 1.0f);
    if (track.interpolation == Interpolation::Smooth)
        u = u * u * (3.0f - 2.0f * u);
    return a.value + (b.value - a.value) * u;
}

bool AnimationClip::SampleActive(const AnimationTrack& track, float clipTime)
{
    return track.keys[KeyAtOrBefore(track.keys, clipTime)].active;
}
} // namespace zr
