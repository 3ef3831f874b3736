// Measures a 50 ms timer where the game's timers run: in the application's
// message loop, with a form on screen. Prints the mean interval, the period
// on the grid of due times, the median delay behind the grid, the ticks a
// stall made the timer skip and how far intervals stray from 50 ms. Judges
// nothing: a shared machine stalls Wine now and then, as it does native
// sleeps. Exits 1 only when too few ticks came to measure anything.
//   rofo_timer_probe [ticks] [interval-ms]
#include "toolkit/win32/testing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 200;
    const int interval = argc > 2 ? std::atoi(argv[2]) : 50;
    Application->Initialize(argv[0]);
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetBounds(150, 110, 400, 300);
    form->SetCaption("timer probe");

    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> at;   // milliseconds
    TTimer timer(form);
    timer.SetInterval(interval);
    timer.OnTimer = [&](TObject*) {
        // Hiding the window takes Wine up to 2 s without a window manager:
        // ticks that come while it closes are not counted.
        if (int(at.size()) > ticks)
            return;
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        at.push_back(1000.0 * double(now.QuadPart) / double(frequency.QuadPart));
        if (int(at.size()) > ticks)
            form->Close();
    };
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    const double enabled = 1000.0 * double(start.QuadPart) / double(frequency.QuadPart);
    timer.SetEnabled(true);
    Application->Run();
    timer.SetEnabled(false);
    if (at.size() < 3) {
        std::printf("only %zu ticks came\n", at.size());
        return 1;
    }

    std::vector<double> deviation;
    for (std::size_t i = 1; i < at.size(); ++i) {
        deviation.push_back(std::fabs(at[i] - at[i - 1] - interval));
        if (deviation.back() > interval / 2.0)
            std::printf("tick %zu came %.1f ms after the one before\n", i, at[i] - at[i - 1]);
    }
    const double mean = (at.back() - at.front()) / double(at.size() - 1);
    // Each tick against the grid of periods from the moment the timer was
    // enabled: how late it is behind the last grid time before it. A timer
    // that keeps to its grid has small delays however late single ticks
    // come; one that drifts has delays that grow through the whole period.
    std::vector<double> delay;
    long long slot = 0;
    for (double t : at) {
        slot = (long long)((t - enabled) / interval);
        delay.push_back(t - enabled - double(slot) * interval);
    }
    const long long skipped = slot - (long long)at.size();
    const double period = (at.back() - enabled) / double(slot);
    std::sort(delay.begin(), delay.end());
    const double medianDelay = delay[delay.size() / 2];
    std::sort(deviation.begin(), deviation.end());
    const double p99 = deviation[std::min(deviation.size() - 1, std::size_t(std::ceil(0.99 * double(deviation.size()))) - 1)];
    std::printf("ticks %zu interval %d ms: mean interval %.3f ms, period on the grid %.3f ms (%+.2f %%), "
                "median delay %.3f ms, skipped %lld; |interval - %d| p50 %.3f p99 %.3f max %.3f ms\n",
        deviation.size(), interval, mean, period, 100.0 * (period - interval) / interval, medianDelay, skipped, interval,
        deviation[deviation.size() / 2], p99, deviation.back());
    Application->Finalize();
    return 0;
}
