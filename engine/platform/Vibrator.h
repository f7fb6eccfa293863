// Vibrator: the device's vibration motor, for short buzzes on game events. A desktop has
// none, so nothing is installed there and Buzz does nothing; the web build installs one
// over navigator.vibrate. Main thread only.
#pragma once

namespace zr
{
class Vibrator
{
public:
    virtual ~Vibrator() = default;
    virtual void Vibrate(int milliseconds) = 0;

    static void Install(Vibrator* vibrator);
    // Buzzes the installed vibrator, if any.
    static void Buzz(int milliseconds);
};
} // namespace zr
