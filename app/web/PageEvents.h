// PageEvents: hands the service stand-ins' new records to the page's script
// (Module.serviceRecords), which sends them in batches to `ziprun serve` when the page
// came from it, and drops them otherwise. Looks at the log a few times a second, not
// every frame, and passes each record once, in order, with the device's advertising id.
#pragma once

#include <cstdint>
#include <string>

namespace zr
{
class EventLog;
}

namespace ziprun
{
class PageEvents
{
public:
    static constexpr uint64_t kFramesBetweenLooks = 20; // a third of a second at 60 steps

    PageEvents(const zr::EventLog& log, std::string advertisingId) : log_(log), advertisingId_(std::move(advertisingId))
    {
    }

    // After each frame; `frames` is the step count so far.
    void AfterFrame(uint64_t frames);

private:
    const zr::EventLog& log_;
    std::string advertisingId_;
    int64_t lastSequence_ = 0; // the newest record handed over
    uint64_t lookedAt_ = 0;    // the step count of the last look
};
} // namespace ziprun
