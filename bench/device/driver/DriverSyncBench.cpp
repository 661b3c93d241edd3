// One tick of the six-channel screen through the real loader and the simulated driver
// library: readLevels and sync(true), with and without a user edit to send.

#include "common/SimulatedTandem6Desk.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

// The desk's unit on firmware 2.2.4, opened once for the run.
struct Desk
{
    zt::bench::SimulatedTandem6Desk desk { { 2, 2, 4 } };
    std::shared_ptr<VSL::Tandem6::Tandem6Device> device = desk.openDevice();
};

void ReadLevelsAndSync (benchmark::State& state)
{
    Desk desk;
    for (auto _ : state)
    {
        desk.device->readLevels();
        desk.device->sync (true);
    }
}
BENCHMARK (ReadLevelsAndSync)->Unit (benchmark::kMicrosecond);

void ReadLevelsAndSyncWithAnEdit (benchmark::State& state)
{
    Desk desk;
    std::int16_t volume = 0;
    for (auto _ : state)
    {
        desk.device->settings().desired->gen.in_volumes[0] = volume++;
        desk.device->readLevels();
        desk.device->sync (true);
    }
}
BENCHMARK (ReadLevelsAndSyncWithAnEdit)->Unit (benchmark::kMicrosecond);

} // namespace
