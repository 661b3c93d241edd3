// One six-channel screen tick's driver calls, each on its own: the level read, a full sync,
// and a single record read through the library's entry point. A private bus in a temporary
// folder holds one TANDEM 6.

#include "common/SimulatedTandem6Desk.h"
#include "zelmar/ZelmarApi.h"
#include "zelmar_sim/SimRecords.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

extern "C" zelmar::Status ZELMAR_EnumerateDevices();
extern "C" zelmar::Status ZELMAR_OpenDeviceByIndex (std::uint32_t index, zelmar::Handle* handle);
extern "C" zelmar::Status ZELMAR_CloseDevice (zelmar::Handle handle);
extern "C" zelmar::Status ZELMAR_AudioControlRequestGet (zelmar::Handle, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                                         void*, std::uint32_t, std::uint32_t*, std::uint32_t);

namespace
{

using Desk = zt::bench::SimulatedTandem6Desk;

void Tandem6ReadLevels (benchmark::State& state)
{
    Desk desk;
    auto device = desk.openDevice();
    for (auto _ : state)
        device->readLevels();
}
BENCHMARK (Tandem6ReadLevels)->Unit (benchmark::kMicrosecond);

void Tandem6FullSync (benchmark::State& state)
{
    Desk desk;
    auto device = desk.openDevice();
    for (auto _ : state)
        device->sync (true);
}
BENCHMARK (Tandem6FullSync)->Unit (benchmark::kMicrosecond);

// The program polls every 20 ms: between two ticks the bus file's last look has gone stale
// and the caches have cooled. Each round sleeps that long and times the tick's calls alone,
// by the thread's CPU time; the median round is reported beside the mean, as a shared
// machine's noise lands in a few rounds. Reading the clock twice costs a few microseconds
// of its own, shown by the empty round.
double threadSeconds()
{
    timespec t {};
    ::clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double> (t.tv_sec) + static_cast<double> (t.tv_nsec) * 1e-9;
}

template <typename Call>
void everyPoll (benchmark::State& state, Call call)
{
    std::vector<double> rounds;
    for (auto _ : state)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
        const auto start = threadSeconds();
        call();
        rounds.push_back (threadSeconds() - start);
        state.SetIterationTime (rounds.back());
    }
    std::nth_element (rounds.begin(), rounds.begin() + static_cast<std::ptrdiff_t> (rounds.size() / 2), rounds.end());
    state.counters["median_us"] = rounds[rounds.size() / 2] * 1e6;
}

void EmptyRoundEveryPoll (benchmark::State& state)
{
    everyPoll (state, [] {});
}
BENCHMARK (EmptyRoundEveryPoll)->UseManualTime()->Iterations (200)->Unit (benchmark::kMicrosecond);

void Tandem6ReadLevelsEveryPoll (benchmark::State& state)
{
    Desk desk;
    auto device = desk.openDevice();
    everyPoll (state, [&] { device->readLevels(); });
}
BENCHMARK (Tandem6ReadLevelsEveryPoll)->UseManualTime()->Iterations (200)->Unit (benchmark::kMicrosecond);

void Tandem6FullSyncEveryPoll (benchmark::State& state)
{
    Desk desk;
    auto device = desk.openDevice();
    everyPoll (state, [&] { device->sync (true); });
}
BENCHMARK (Tandem6FullSyncEveryPoll)->UseManualTime()->Iterations (200)->Unit (benchmark::kMicrosecond);

void Tandem6TickEveryPoll (benchmark::State& state)
{
    Desk desk;
    auto device = desk.openDevice();
    everyPoll (state, [&] {
        device->readLevels();
        device->sync (true);
    });
}
BENCHMARK (Tandem6TickEveryPoll)->UseManualTime()->Iterations (200)->Unit (benchmark::kMicrosecond);

// One read of the levels record straight through the entry point.
void LevelsRecordGet (benchmark::State& state)
{
    Desk desk;
    zelmar::Handle handle = 0;
    if (ZELMAR_EnumerateDevices() != zelmar::status::ok || ZELMAR_OpenDeviceByIndex (0, &handle) != zelmar::status::ok)
    {
        state.SkipWithError ("no unit to open");
        return;
    }
    std::uint8_t bytes[zsim::t6::levelsSize];
    for (auto _ : state)
    {
        std::uint32_t moved = 0;
        const auto result = ZELMAR_AudioControlRequestGet (handle, 0x33, 0x03, zsim::deviceApiVersion, zsim::t6::levelsId, bytes,
                                                           sizeof bytes, &moved, 0);
        benchmark::DoNotOptimize (result);
        benchmark::DoNotOptimize (bytes);
    }
    ZELMAR_CloseDevice (handle);
}
BENCHMARK (LevelsRecordGet)->Unit (benchmark::kMicrosecond);

} // namespace
