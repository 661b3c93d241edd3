// Cost of one tick's pull over a tree the size of the six-channel tree
// (269 values in 39 groups), each value watched by one bound control.

#include "params/TreeGroup.h"
#include "params/TreeProperty.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace
{

constexpr int valueCount = 269;
constexpr int childGroups = 38;

struct Device
{
    std::array<int, valueCount> fields {};
};

struct Counter : juce::Value::Listener
{
    void valueChanged (juce::Value&) override { ++calls; }
    long calls = 0;
};

struct Fixture
{
    Fixture()
    {
        std::vector<varsel::tree::Group*> children;
        int next = 0;
        auto entries = [&] (int n) {
            std::vector<dev::ValueEntry> v;
            for (int i = 0; i < n && next < valueCount; ++i, ++next)
            {
                auto* f = &device.fields[static_cast<std::size_t> (next)];
                v.push_back (dev::makeValueEntry (juce::Identifier ("V" + juce::String (i)),
                                                  dev::Value<int> ([f] { return *f; }, [f] (int x) { *f = x; }, {})));
            }
            return v;
        };
        for (int g = 0; g < childGroups; ++g)
            children.push_back (new varsel::tree::Group (juce::Identifier ("G" + juce::String (g)), entries (7), {}));
        root = std::make_unique<varsel::tree::Group> (juce::Identifier ("Main"), entries (valueCount), children);

        for (auto* g : root->getChildGroups())
            for (auto* p : g->getProperties())
                watched.push_back (p->getValueObject());
        for (auto& v : watched)
            v.addListener (&counter);
    }

    ~Fixture()
    {
        for (auto& v : watched)
            v.removeListener (&counter);
    }

    Device device;
    std::unique_ptr<varsel::tree::Group> root;
    std::vector<juce::Value> watched;
    Counter counter;
};

void PullUnchangedTree (benchmark::State& state)
{
    Fixture f;
    for (auto _ : state)
        f.root->pull();
}

void PullWithChangedValues (benchmark::State& state)
{
    Fixture f;
    const auto changed = static_cast<int> (state.range (0));
    int tick = 0;
    for (auto _ : state)
    {
        ++tick;
        for (int i = 0; i < changed; ++i)
            f.device.fields[static_cast<std::size_t> ((i * 7) % valueCount)] = tick;
        f.root->pull();
    }
    state.counters["notifications/tick"] = benchmark::Counter (static_cast<double> (f.counter.calls) / static_cast<double> (state.iterations()));
}

} // namespace

BENCHMARK (PullUnchangedTree);
BENCHMARK (PullWithChangedValues)->Arg (12)->Arg (36)->Arg (269);
