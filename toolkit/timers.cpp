/*
 * Each setter stores its value, then makes the platform timer match; ticks reach OnTimer only
 * while enabled.
 */
#include "timers.h"

void TTimer::SetInterval(int milliseconds)
{
    interval_ = milliseconds;
    Restart();
}

void TTimer::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    Restart();
}

void TTimer::Tick()
{
    if (enabled_ && OnTimer)
        InvokeHandler([this] { OnTimer(this); });
}
