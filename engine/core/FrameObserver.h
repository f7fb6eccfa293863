// FrameObserver: told just before and just after each frame a loop plays (sim's, the
// window's), so that a measurement sees exactly the frames of that loop and nothing of its
// own set-up. An observer reads the World; it never changes play.
#pragma once

namespace zr
{
class World;

class FrameObserver
{
public:
    virtual ~FrameObserver() = default;
    virtual void BeforeFrame(World& world) = 0;
    // Called once the frame is over (stepped, read, presented); false ends the loop.
    virtual bool AfterFrame(World& world) = 0;
};
} // namespace zr
