/*
 * Forwards positive durations to the one installed vibrator, which is held by pointer and never
 * deleted here.
 */
#include "engine/platform/Vibrator.h"

namespace zr
{
namespace
{
Vibrator* installed = nullptr;
}

void Vibrator::Install(Vibrator* vibrator) { installed = vibrator; }

void Vibrator::Buzz(int milliseconds)
{
    if (installed != nullptr && milliseconds > 0)
        installed->Vibrate(milliseconds);
}
} // namespace zr
