// Cost of one tick of the six-channel screen (level read, full sync, tree pull, listeners)
// over a simulated TANDEM 6, with steady levels and with levels that change every tick.
#include <app/ZTLookAndFeel.h>
#include <device/Tandem6Device.h>
#include <device/UsbIdLists.h>
#include <tandem6/Tandem6Component.h>
#include <zelmar_sim/SimControl.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace
{

// A bus, registry and Documents folder of the run's own, one unit and the screen over it.
struct Desk
{
    Desk()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zt-t6bench-XXXXXX").string();
        if (::mkdtemp (pattern.data()) == nullptr)
            std::abort();
        folder = pattern;
        ::setenv ("ZT_SIM_STATE", (folder / "bus").c_str(), 1);
        ::setenv ("ZT_REGISTRY_FILE", (folder / "no-registry").c_str(), 1);
        ::setenv ("HOME", folder.c_str(), 1);
        zsim::control::clearBus();
        serial = zsim::control::plugNew (zsim::Model::tandem6, zsim::currentTandem6Firmware);
        auto devices = VSL::VarselDevice::createDevices (VSL::UsbIds::tandem6);
        device = std::dynamic_pointer_cast<VSL::Tandem6::Tandem6Device> (devices.front());
        device->open (true);
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        screen = std::make_unique<varsel::component::tandem6::Tandem6Component> (device.get(), true);
        screen->stopTimer();
    }

    ~Desk()
    {
        screen.reset();
        device.reset();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        std::error_code ignored;
        std::filesystem::remove_all (folder, ignored);
    }

    juce::ScopedJuceInitialiser_GUI gui;
    varsel::ZTLookAndFeel lookAndFeel;
    std::filesystem::path folder;
    std::string serial;
    std::shared_ptr<VSL::Tandem6::Tandem6Device> device;
    std::unique_ptr<varsel::component::tandem6::Tandem6Component> screen;
};

void BM_TickSteadyLevels (benchmark::State& state)
{
    Desk desk;
    for (auto _ : state)
        desk.screen->timerCallback();
}
BENCHMARK (BM_TickSteadyLevels)->Unit (benchmark::kMicrosecond);

void BM_TickMovingLevels (benchmark::State& state)
{
    Desk desk;
    double db = -40.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        db = db > -3.0 ? -40.0 : db + 1.0;
        zsim::control::setSignal (desk.serial, 0, db);
        zsim::control::setSignal (desk.serial, 1, db - 6.0);
        state.ResumeTiming();
        desk.screen->timerCallback();
    }
}
BENCHMARK (BM_TickMovingLevels)->Unit (benchmark::kMicrosecond);

} // namespace
