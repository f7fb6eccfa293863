// FrameStepper: how far a frame driven by the display (the browser's animation frames)
// moves the World. Measured: one step of the time since the last frame, capped at
// `kMaxFrameSeconds` so that a stall never becomes one huge step. Fixed: steps of the
// World's fixed frame time, as many as the elapsed time owes (the rest carried to the
// next frame, the debt capped the same way), so a run is the same as a headless one
// whatever the display's rate. After a pause (the page hidden) the first frame is one
// fixed step, never the time spent away.
#pragma once

namespace zr
{
class FrameStepper
{
public:
    struct Plan
    {
        int steps = 0;        // World steps this frame (0: nothing is due yet)
        float seconds = 0.0f; // the time of each
    };

    FrameStepper(float fixedSeconds, bool fixedSteps) : fixed_(fixedSeconds), fixedSteps_(fixedSteps) {}

    // The frame that comes `elapsed` seconds after the previous one.
    Plan Next(double elapsed);
    // The next frame follows a pause.
    void Resume() { resumed_ = true; }

private:
    float fixed_;
    bool fixedSteps_;
    bool resumed_ = true; // the first frame has nothing to measure
    double owed_ = 0.0;
};
} // namespace zr
