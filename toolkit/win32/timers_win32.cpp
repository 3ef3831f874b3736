// Timers on Win32. SetTimer counts in steps of the system tick (15.6 ms), so
// a 50 ms timer would run at 46.9 or 62.5 ms. Each timer instead has a
// thread that waits on a waitable timer (high-resolution where the system
// offers one) and posts a tick message to the application's message window.
// The thread sets each due time afresh from the period's start on the
// performance counter, so late wake-ups never add up to drift; periods it
// missed altogether are skipped, as WM_TIMER skips them. The tick is handled
// on the user-interface thread through the message loop, also inside modal
// loops (an error box, a window drag), and at most one tick of a timer
// waits in the queue.
#include "backend_win32.h"

#include "toolkit/tick_grid.h"

#include <algorithm>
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
    static const long long frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    return frequency;
}

HANDLE CreatePeriodTimer()
{
    HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    return timer ? timer : CreateWaitableTimerW(nullptr, FALSE, nullptr);
}

// Arms the waitable timer for a moment on the performance counter.
void DueAt(HANDLE waitable, long long when)
{
    const long long ahead = when - Now();
    LARGE_INTEGER due;
    // Relative, in 100 ns units; the system clock may be changed (or faked).
    due.QuadPart = ahead > 0 ? -std::max(1LL, ahead * 10000000LL / CounterFrequency()) : -1;
    SetWaitableTimer(waitable, &due, 0, nullptr, nullptr, FALSE);
}

DWORD WINAPI WaitForTicks(void* parameter)
{
    auto* impl = static_cast<TTimer::Impl*>(parameter);
    const HANDLE handles[3] = {impl->stop, impl->rearm, impl->waitable};
    unsigned generation = 0;
    long long start = 0;
    long long period = 0;   // in counts; 0 while stopped
    long long due = 0;
    for (;;) {
        const DWORD woken = WaitForMultipleObjects(3, handles, FALSE, INFINITE);
        if (woken == WAIT_OBJECT_0 + 1) {
            // A restart: a new period from the moment it was asked for.
            CancelWaitableTimer(impl->waitable);
            WaitForSingleObject(impl->waitable, 0);   // a signal of the old period
            generation = impl->generation.load();
            start = impl->armedAt.load();
            period = impl->period.load();
            if (period > 0)
                DueAt(impl->waitable, due = start + period);
            continue;
        }
        if (woken != WAIT_OBJECT_0 + 2)
            return 0;
        if (period <= 0)
            continue;
        if (!impl->pending.exchange(true))
            PostMessageW(MessageWindow(), WM_ROFO_TICK, impl->id, LPARAM(generation));
        DueAt(impl->waitable, due = NextDeadline(due, Now(), period));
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
    for (HANDLE handle : {impl_->waitable, impl_->stop, impl_->rearm})
        if (handle)
            CloseHandle(handle);
}

void TTimer::Restart()
{
    const bool run = enabled_ && interval_ > 0;
    if (!run && !impl_->thread)
        return;
    if (!impl_->thread) {
        impl_->waitable = CreatePeriodTimer();
        impl_->stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        impl_->rearm = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        impl_->thread = CreateThread(nullptr, 0, WaitForTicks, impl_.get(), 0, nullptr);
        // It only waits and posts: let it run as soon as it is due.
        SetThreadPriority(impl_->thread, THREAD_PRIORITY_TIME_CRITICAL);
    }
    impl_->period = run ? CounterFrequency() * interval_ / 1000 : 0;
    impl_->armedAt = Now();
    // Ticks already posted belong to the period that ends here.
    ++impl_->generation;
    SetEvent(impl_->rearm);
}
