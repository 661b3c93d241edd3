#pragma once

// A two-channel screen over a TANDEM 2 of the simulated driver, reached the way the
// program reaches it (registry stand-in, driver library, driver back-end), in a fresh
// Documents folder and on a bus file of the test's own.

#include "controls/TestSupport.h"

#include <app/AppSettings.h>
#include <device/Tandem2Device.h>
#include <device/UsbIdLists.h>
#include <params/TreeIdentifiers.h>
#include <tandem2/MeasurementWindows.h>
#include <tandem2/Tandem2Component.h>
#include <zelmar_sim/SimControl.h>

#include <cstdlib>
#include <memory>

namespace zt::test
{

// The folder the pictures of this test program go into, in the build folder.
inline juce::File shotsFolder()
{
    auto folder = juce::File (ZT_T2_SHOTS_DIR);
    folder.createDirectory();
    return folder;
}

class ScreenTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        bus = makeTempFolder ("zt-t2-bus");
        ::setenv ("ZT_SIM_STATE", bus.getChildFile ("bus").getFullPathName().toRawUTF8(), 1);
        ::setenv ("ZT_REGISTRY_FILE", bus.getChildFile ("no-registry").getFullPathName().toRawUTF8(), 1);
        zsim::control::clearFaults();
        zsim::control::clearBus();
        zsim::control::setMeasurementSteps (3);
        varsel::settings::setValue ({ varsel::settings::generalSection }, "onboardingDidNotRunYet", false);
        varsel::settings::setValue ({ varsel::settings::generalSection }, "automaticUpdates", false);
        varsel::component::tandem2::resetFirstPollFlags();
        serial = zsim::control::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
    }

    void TearDown() override
    {
        screen.reset();
        device.reset();
        drainMessages();
        zsim::control::clearFaults();
        GuiTest::TearDown();
        bus.deleteRecursively();
    }

    // Opens the unit and makes the screen for it.
    varsel::component::tandem2::Tandem2Component& makeScreen (bool appMode = true)
    {
        if (device == nullptr)
            device = openUnit();
        screen = std::make_unique<varsel::component::tandem2::Tandem2Component> (device.get(), appMode);
        drainMessages();
        return *screen;
    }

    std::shared_ptr<VSL::Tandem2::Tandem2Device> openUnit()
    {
        auto devices = VSL::VarselDevice::createDevices (VSL::UsbIds::tandem2);
        if (devices.empty())
            return nullptr;
        auto d = std::dynamic_pointer_cast<VSL::Tandem2::Tandem2Device> (devices.front());
        if (d != nullptr)
            d->open (false);
        return d;
    }

    std::shared_ptr<VSL::Tandem2::Tandem2Device> openUnitAllowingDfu()
    {
        auto devices = VSL::VarselDevice::createDevices (VSL::UsbIds::tandem2);
        if (devices.empty())
            return nullptr;
        auto d = std::dynamic_pointer_cast<VSL::Tandem2::Tandem2Device> (devices.front());
        if (d != nullptr)
            d->open (true);
        return d;
    }

    // One tick of the screen with its value notifications delivered.
    void tick (int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            screen->timerCallback();
            drainMessages();
        }
    }

    std::vector<std::uint8_t> unitRecord (std::uint8_t id) { return *zsim::control::recordBytes (serial, id); }
    std::uint8_t unitSetting (int offset) { return unitRecord (0).at ((size_t) offset); }
    std::uint8_t unitStatus (int offset) { return unitRecord (2).at ((size_t) offset); }

    juce::File bus;
    std::string serial;
    std::shared_ptr<VSL::Tandem2::Tandem2Device> device;
    std::unique_ptr<varsel::component::tandem2::Tandem2Component> screen;
};

} // namespace zt::test
