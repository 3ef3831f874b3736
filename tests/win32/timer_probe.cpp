// Measures a 50 ms timer where the game's timers run: in the application's
// message loop, with a form on screen. Prints the mean interval and the 99th
// percentile and largest deviation from 50 ms over 200 ticks, and fails
// when the mean is off by more than 1 %.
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
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        at.push_back(1000.0 * double(now.QuadPart) / double(frequency.QuadPart));
        if (int(at.size()) > ticks)
            form->Close();
    };
    timer.SetEnabled(true);
    Application->Run();
    timer.SetEnabled(false);

    std::vector<double> deviation;
    for (std::size_t i = 1; i < at.size(); ++i)
        deviation.push_back(std::fabs(at[i] - at[i - 1] - interval));
    const double mean = (at.back() - at.front()) / double(at.size() - 1);
    std::sort(deviation.begin(), deviation.end());
    const double p99 = deviation[std::min(deviation.size() - 1, std::size_t(std::ceil(0.99 * double(deviation.size()))) - 1)];
    std::printf("ticks %zu interval %d ms: mean %.3f ms (%+.2f %%), deviation p50 %.3f p99 %.3f max %.3f ms\n",
        deviation.size(), interval, mean, 100.0 * (mean - interval) / interval, deviation[deviation.size() / 2], p99,
        deviation.back());
    Application->Finalize();
    return std::fabs(mean - interval) <= interval * 0.01 ? 0 : 1;
}
