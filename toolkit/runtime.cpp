#include "runtime.h"

#include <chrono>
#include <ctime>

namespace {

std::uint32_t randomState = 1;
std::function<std::int64_t()> calendarSource;
std::function<std::int32_t()> tickSource;

// Taken while the process starts, not at the first reading.
const auto processStart = std::chrono::steady_clock::now();

} // namespace

// The game seeds with consecutive seconds. Seeded with them directly, the
// generator's first values for s and s + 1 differ by a constant, so pieces
// would come in a rhythm; the seed is mixed first (a 32-bit avalanche
// finaliser), which makes neighbouring seconds unrelated.
void SeedRandom(std::uint32_t seed)
{
    seed ^= seed >> 16;
    seed *= 0x7feb352du;
    seed ^= seed >> 15;
    seed *= 0x846ca68bu;
    seed ^= seed >> 16;
    randomState = seed;
}

// The classic linear congruential generator with 15-bit results.
int NextRandom()
{
    randomState = randomState * 1103515245u + 12345u;
    return int((randomState >> 16) & 0x7fff);
}

std::int64_t CalendarSeconds()
{
    if (calendarSource)
        return calendarSource();
    return std::int64_t(std::time(nullptr));
}

std::int32_t TickCount()
{
    if (tickSource)
        return tickSource();
    const auto elapsed = std::chrono::steady_clock::now() - processStart;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    return std::int32_t(std::uint32_t(std::uint64_t(ms)));
}

void SetCalendarSource(std::function<std::int64_t()> source) { calendarSource = std::move(source); }
void SetTickSource(std::function<std::int32_t()> source) { tickSource = std::move(source); }

TMouse Mouse;
