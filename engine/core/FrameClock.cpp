/*
 * Forwards each static clock call to the FrameClock of whichever World is current at that moment.
 * A new time scale first shapes deltaTime at the next Advance.
 */
#include "engine/core/FrameClock.h"

#include "engine/core/World.h"

namespace zr
{
float Time::DeltaTime() { return World::Current().Clock().deltaTime; }
float Time::GameTime() { return float(World::Current().Clock().time); }
float Time::UnscaledTime() { return float(World::Current().Clock().unscaledTime); }
float Time::TimeScale() { return World::Current().Clock().timeScale; }
void Time::SetTimeScale(float scale) { World::Current().Clock().timeScale = scale; }
uint64_t Time::FrameCount() { return World::Current().Clock().frameCount; }

} // namespace zr
