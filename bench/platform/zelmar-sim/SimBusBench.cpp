// Reading the simulated bus: the driver and the hot-plug watcher parse the whole file again
// whenever it changes, which a moving level meter makes happen many times a second.

#include <zelmar_sim/SimBus.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

// The bus as the program starts with it: one TANDEM 6 with its stored records.
void parseDefaultBus (benchmark::State& state)
{
    const auto text = zsim::serialize (zsim::defaultBus());
    for (auto _ : state)
    {
        auto bus = zsim::parse (text);
        benchmark::DoNotOptimize (bus);
    }
    state.SetBytesProcessed (static_cast<std::int64_t> (state.iterations() * text.size()));
}
BENCHMARK (parseDefaultBus);

// Both models, one of them with the command log filled.
void parseTwoUnits (benchmark::State& state)
{
    auto bus = zsim::defaultBus();
    auto tandem2 = zsim::makeDevice (zsim::Model::tandem2, zsim::makeSerial (zsim::Model::tandem2, 2), zsim::currentTandem2Firmware);
    for (std::uint16_t c = 0; c < zsim::SimDevice::keptCommands; ++c)
        tandem2.receivedCommands.push_back (c);
    bus.devices.push_back (std::move (tandem2));
    const auto text = zsim::serialize (bus);
    for (auto _ : state)
    {
        auto parsed = zsim::parse (text);
        benchmark::DoNotOptimize (parsed);
    }
    state.SetBytesProcessed (static_cast<std::int64_t> (state.iterations() * text.size()));
}
BENCHMARK (parseTwoUnits);

// The whole reload: file read and parse.
void loadDefaultBus (benchmark::State& state)
{
    std::string folder = (std::filesystem::temp_directory_path() / "simbus-bench-XXXXXX").string();
    if (::mkdtemp (folder.data()) == nullptr)
    {
        state.SkipWithError ("no temporary folder");
        return;
    }
    {
        zsim::StateFile file (std::filesystem::path (folder) / "bus.state");
        auto bus = zsim::defaultBus();
        if (! file.save (bus))
            state.SkipWithError ("bus file not written");
    }
    for (auto _ : state)
    {
        zsim::StateFile file (std::filesystem::path (folder) / "bus.state");
        auto bus = file.load();
        benchmark::DoNotOptimize (bus);
    }
    std::error_code ec;
    std::filesystem::remove_all (folder, ec);
}
BENCHMARK (loadDefaultBus);

} // namespace
