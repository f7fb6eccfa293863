// BrowserVibrator: the phone's vibration motor through navigator.vibrate, for the buzzes
// the game asks of zr::Vibrator. A browser without the call (desktop browsers, iOS) buzzes
// nothing and says nothing: vibration is a nicety, never a failure.
#pragma once

#include "engine/platform/Vibrator.h"

namespace zr
{
class BrowserVibrator final : public Vibrator
{
public:
    void Vibrate(int milliseconds) override;
};
} // namespace zr
