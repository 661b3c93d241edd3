// Cost of one 20 ms tick's sync(true) over an in-memory interface, by number of fields
// the user changed since the last tick. Also counts heap allocations per sync.
#include "support/InMemoryBackend.h"

#include <device/Tandem2Device.h>
#include <device/Tandem6Device.h>
#include <device/UsbIdLists.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <span>
#include <vector>

namespace
{
std::atomic<long> allocations { 0 };
} // namespace

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{

using namespace VSL;

// One field of a record that an edit can change.
struct EditTarget
{
    uint8_t* desired;
    uint16_t offset;
};

void addFields(std::vector<EditTarget>& out, std::span<const FieldInfo> table, uint8_t* desired)
{
    for (const auto& f : table)
        if (f.size != 0)
            out.push_back({ desired, f.offset });
}

// Changes the first `count` fields of `targets` so each differs from its last value.
void editFields(const std::vector<EditTarget>& targets, int count, uint8_t round)
{
    for (int i = 0; i < count; ++i)
    {
        const auto& t = targets[static_cast<std::size_t>(i) % targets.size()];
        t.desired[t.offset] = static_cast<uint8_t>(round + i);
    }
}

void reportAllocations(benchmark::State& state, long before)
{
    state.counters["allocs_per_sync"] = benchmark::Counter(
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
}

// The timed part: each round edits range(0) fields and runs a full sync.
template <typename Device>
void runSyncs(benchmark::State& state, Device& device, const std::vector<EditTarget>& targets)
{
    const int changed = static_cast<int>(state.range(0));
    uint8_t round = 1;
    const long before = allocations.load();
    for (auto _ : state)
    {
        editFields(targets, changed, round++);
        device.sync(true);
    }
    reportAllocations(state, before);
}

void Tandem6Sync(benchmark::State& state)
{
    auto b = std::make_unique<testing::InMemoryBackend>();
    b->keepLog = false;
    // The interface holds every record from the start, so writes never grow its storage.
    b->tandem6<Tandem6::APIv1::iface_settings_t>();
    b->tandem6<Tandem6::APIv1::iface_mixer_t>();
    b->tandem6<Tandem6::APIv1::iface_dsp_tweaking_t>();
    b->tandem6<Tandem6::APIv1::iface_dsp_event_t>();
    Tandem6::Tandem6Device device({ 0x5A17, 5, "T6SERIAL01&MI0" }, UsbIds::tandem6, std::move(b));
    device.open(false);
    device.sync(true);

    std::vector<EditTarget> targets;
    addFields(targets, Tandem6::APIv1::settingsFieldTable, device.settings().desired.data());
    addFields(targets, Tandem6::APIv1::mixerFieldTable, device.mixer().desired.data());
    addFields(targets, Tandem6::APIv1::dspTweakingFieldTable, device.dspTweaking().desired.data());
    runSyncs(state, device, targets);
}

void Tandem2Sync(benchmark::State& state)
{
    auto b = std::make_unique<testing::InMemoryBackend>();
    b->keepLog = false;
    b->info->productId = 0x0004;
    b->tandem2<Tandem2::APIv1::iface_settings_t>();
    b->tandem2<Tandem2::APIv1::iface_triggers_t>();
    Tandem2::Tandem2Device device({ 0x5A17, 4, "T2SERIAL" }, UsbIds::tandem2, std::move(b));
    device.open(false);
    device.sync(true);

    std::vector<EditTarget> targets;
    addFields(targets, Tandem2::APIv1::settingsFieldTable, device.settings().desired.data());
    runSyncs(state, device, targets);
}

} // namespace

BENCHMARK(Tandem6Sync)->Arg(0)->Arg(1)->Arg(8)->Arg(64)->Arg(224);
BENCHMARK(Tandem2Sync)->Arg(0)->Arg(1)->Arg(8)->Arg(62);
