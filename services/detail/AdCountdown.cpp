/*
 * Drives a countdown from the frame update: Begin arms it, Update subtracts the frame's time and
 * refreshes the label, and the finish callback doubles as the running flag. An empty callback
 * therefore means idle, so Begin needs a callable one to count at all.
 */
#include "services/detail/AdCountdown.h"

#include "engine/core/Assert.h"
#include "engine/core/World.h"

#include <cmath>

namespace services
{
void AdCountdown::Begin(double seconds, zr::Ref<zr::Text> label, std::function<void()> finished)
{
    ZR_ASSERT(seconds > 0.0, "a countdown needs time to count");
    remaining_ = seconds;
    label_ = std::move(label);
    finished_ = std::move(finished);
    ShowRemaining();
}

void AdCountdown::Update()
{
    if (finished_ == nullptr)
        return;
    remaining_ -= zr::World::Current().Clock().unscaledDeltaTime;
    // Shown before the end check, so the label reads "Reward earned" by the time `finished` runs.
    ShowRemaining();
    if (remaining_ > 0.0)
        return;
    std::function<void()> finished = std::move(finished_);
    finished_ = nullptr; // cleared first: `finished` may destroy this component
    finished();
}

void AdCountdown::ShowRemaining()
{
    // Rounded up, so 4.2 seconds left reads 5 and the number stays at 1 until the time is up. A
    // destroyed label is skipped and the count goes on.
    if (zr::Text* label = label_.get())
        label->SetText(remaining_ > 0.0 ? "Reward in " + std::to_string(int(std::ceil(remaining_)))
                                        : std::string("Reward earned"));
}
} // namespace services
