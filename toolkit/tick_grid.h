// The deadlines of a periodic timer built on one-shot platform timers (a
// waitable timer, setTimeout): each is a whole number of periods after the
// timer started, so a late wake-up never shifts the ticks after it.
#pragma once

// The deadline after `deadline`, the one just reached, read at `now`. A tick
// that comes less than a period late is made up for at once; periods missed
// as a whole (a stalled machine, a page in the background) are dropped, not
// made up for in a burst, as desktop timers drop them. Time is any count
// (milliseconds as double, performance-counter ticks as integers).
template <typename Time>
Time NextDeadline(Time deadline, Time now, Time period)
{
    deadline += period;
    if (now - deadline >= period) {
        const auto missed = static_cast<long long>((now - deadline) / period);
        deadline += static_cast<Time>(missed + 1) * period;
    }
    return deadline;
}
