// An AudioOutput that a test pulls by hand, as a device's callback would: the test calls
// the mixer's Mix itself. `available` false plays a machine without a sound device.
#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace zr::test
{
class PulledAudioOutput final : public AudioOutput
{
public:
    explicit PulledAudioOutput(bool available = true) : available_(available) {}
    Status Start(AudioMixer&) override
    {
        if (!available_)
            return Status::Failure("no audio device (test)");
        return Done{};
    }
    void Stop() override {}
    std::string Describe() const override { return "pulled by the test"; }

private:
    bool available_;
};

inline float Peak(const std::vector<float>& samples)
{
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}
} // namespace zr::test
