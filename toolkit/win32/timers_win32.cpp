// Timers on Win32. SetTimer counts in steps of the system tick (15.6 ms), so
// a 50 ms timer would run at 46.9 or 62.5 ms. Each timer instead has a
// periodic waitable timer, high-resolution where the system offers one, and
// a thread that waits on it and posts a tick message to the application's
// message window. The tick is handled on the user-interface thread through
// the message loop, also inside modal loops (an error box, a window drag),
// and like WM_TIMER at most one tick of a timer waits in the queue.
#include "backend_win32.h"

#include <map>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

std::map<unsigned, TTimer::Impl*> liveTimers;
unsigned nextTimerId = 1;

long long Now()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

long long CounterFrequency()
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

HANDLE CreatePeriodTimer()
{
    HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    return timer ? timer : CreateWaitableTimerW(nullptr, FALSE, nullptr);
}

DWORD WINAPI WaitForTicks(void* parameter)
{
    auto* impl = static_cast<TTimer::Impl*>(parameter);
    const HANDLE handles[2] = {impl->stop, impl->waitable};
    for (;;) {
        const DWORD woken = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
        if (woken != WAIT_OBJECT_0 + 1)
            return 0;
        const unsigned generation = impl->generation.load();
        // A signal of the old period taken just as a restart began: the new
        // period's first tick cannot come this soon.
        if (Now() - impl->armedAt.load() < impl->halfPeriod.load())
            continue;
        if (!impl->pending.exchange(true))
            PostMessageW(MessageWindow(), WM_ROFO_TICK, impl->id, LPARAM(generation));
    }
}

} // namespace

void DeliverTimerTick(WPARAM id, LPARAM generation)
{
    const auto it = liveTimers.find(unsigned(id));
    if (it == liveTimers.end())
        return;
    TTimer::Impl* impl = it->second;
    impl->pending = false;
    // A tick of a period that a restart ended is dropped, as KillTimer drops
    // a WM_TIMER that is waiting.
    if (unsigned(generation) != impl->generation.load())
        return;
    TBackendAccess::Tick(*impl->timer);
}

TTimer::TTimer(TForm*) : impl_(std::make_unique<Impl>())
{
    impl_->timer = this;
    impl_->id = nextTimerId++;
    liveTimers[impl_->id] = impl_.get();
}

TTimer::~TTimer()
{
    liveTimers.erase(impl_->id);
    if (impl_->thread) {
        SetEvent(impl_->stop);
        WaitForSingleObject(impl_->thread, INFINITE);
        CloseHandle(impl_->thread);
    }
    if (impl_->waitable) {
        CancelWaitableTimer(impl_->waitable);
        CloseHandle(impl_->waitable);
    }
    if (impl_->stop)
        CloseHandle(impl_->stop);
}

void TTimer::Restart()
{
    const bool run = enabled_ && interval_ > 0;
    if (!run && !impl_->waitable)
        return;
    if (!impl_->waitable) {
        impl_->waitable = CreatePeriodTimer();
        impl_->stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        impl_->thread = CreateThread(nullptr, 0, WaitForTicks, impl_.get(), 0, nullptr);
    }
    CancelWaitableTimer(impl_->waitable);
    // A signal the old period left behind is consumed here, so the waiting
    // thread does not take it for the new period's first tick.
    WaitForSingleObject(impl_->waitable, 0);
    // Stamped before the generation changes: a thread that sees the new
    // generation sees the new period's start too.
    impl_->halfPeriod = CounterFrequency() * (run ? interval_ : 0) / 2000;
    impl_->armedAt = Now();
    ++impl_->generation;
    if (!run)
        return;
    // Relative due time in 100 ns units; the period keeps to the first due
    // time, so ticks do not drift with the time taken to handle them.
    LARGE_INTEGER due;
    due.QuadPart = -10000LL * interval_;
    SetWaitableTimer(impl_->waitable, &due, interval_, nullptr, nullptr, FALSE);
}
