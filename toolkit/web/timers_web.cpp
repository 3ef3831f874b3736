// Timers on the page's event loop: a chain of setTimeout calls aimed at a
// grid of deadlines, so that a late tick does not delay the ones after it.
#include "backend_web.h"

#include "toolkit/tick_grid.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

bool closed = false;

std::unordered_set<TTimer*>& Timers()
{
    static std::unordered_set<TTimer*> timers;
    return timers;
}

void Cancel(TTimer::Impl& impl)
{
    if (impl.timeout)
        emscripten_clear_timeout(impl.timeout);
    impl.timeout = 0;
}

void Fire(void* data);

// setTimeout takes whole milliseconds; rounding up never fires early.
void Schedule(TTimer* timer, double now)
{
    TTimer::Impl& impl = TBackendAccess::Of(*timer);
    impl.timeout = emscripten_set_timeout(Fire, std::max(0.0, std::ceil(impl.deadline - now)), timer);
}

void Fire(void* data)
{
    auto* timer = static_cast<TTimer*>(data);
    TTimer::Impl& impl = TBackendAccess::Of(*timer);
    impl.timeout = 0;
    // The next deadline first: the tick may stop or restart the timer.
    const double now = emscripten_get_now();
    impl.deadline = NextDeadline(impl.deadline, now, double(timer->Interval()));
    Schedule(timer, now);
    TBackendAccess::Tick(*timer);
}

} // namespace

TTimer::TTimer(TForm*) : impl_(std::make_unique<Impl>()) { Timers().insert(this); }

TTimer::~TTimer()
{
    Cancel(*impl_);
    Timers().erase(this);
}

void TTimer::Restart()
{
    Cancel(*impl_);
    if (closed || !enabled_ || interval_ <= 0)
        return;
    const double now = emscripten_get_now();
    impl_->deadline = now + interval_;
    Schedule(this, now);
}

void StopAllTimers()
{
    closed = true;
    for (TTimer* timer : Timers())
        Cancel(TBackendAccess::Of(*timer));
}
