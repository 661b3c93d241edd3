#pragma once

// A six-channel screen over a simulated TANDEM 6 on a bus of its own, with the program's
// look-and-feel and a fresh Documents folder.

#include "SimFixture.h"
#include "controls/TestSupport.h"

#include <device/Tandem6Device.h>
#include <device/Tandem6Records.h>
#include <device/UsbIdLists.h>
#include <params/TreeGroup.h>
#include <params/TreeProperty.h>
#include <tandem6/Tandem6Component.h>

#include <cstddef>
#include <memory>
#include <optional>

namespace zt::test
{

class Tandem6ScreenTest : public SimFixture
{
protected:
    using Screen = varsel::component::tandem6::Tandem6Component;
    using Settings = VSL::Tandem6::APIv1::iface_settings_t;
    using Mixer = VSL::Tandem6::APIv1::iface_mixer_t;

    void SetUp() override
    {
        SimFixture::SetUp();
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        documents.emplace ("zt-t6screen");
    }

    void TearDown() override
    {
        screen.reset();
        device.reset();
        drainMessages();
        documents.reset();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        SimFixture::TearDown();
    }

    // Plugs a TANDEM 6 with that firmware and opens it as the program does.
    void plugUnit (zsim::Firmware firmware = zsim::currentTandem6Firmware)
    {
        serial = zsim::control::plugNew (zsim::Model::tandem6, firmware);
        auto devices = VSL::VarselDevice::createDevices (VSL::UsbIds::tandem6);
        ASSERT_EQ (devices.size(), 1u);
        device = std::dynamic_pointer_cast<VSL::Tandem6::Tandem6Device> (devices.front());
        ASSERT_NE (device, nullptr);
        device->open (true);
    }

    // A screen over the plugged unit in application mode, with the tour already seen.
    void makeScreen (bool tourSeen = true)
    {
        if (tourSeen)
            varsel::settings::setValue ({ "general" }, "onboardingDidNotRunYet", false);
        screen = std::make_unique<Screen> (device.get(), true);
        // The tests run the ticks themselves.
        timerStarted = screen->isTimerRunning();
        screen->stopTimer();
        drainMessages();
    }

    // One tick, then the change messages it sent.
    void tick()
    {
        screen->timerCallback();
        drainMessages();
    }

    std::vector<std::uint8_t> record (std::uint8_t id) const
    {
        return zsim::control::recordBytes (serial, id).value_or (std::vector<std::uint8_t> {});
    }

    int settingsByte (std::size_t offset) const { return (std::int8_t) record (0).at (offset); }
    int mixerByte (std::size_t offset) const { return record (2).at (offset); }

    varsel::tree::Property* property (std::initializer_list<juce::Identifier> path) const
    {
        auto* group = screen->deviceTree.root.get();
        std::vector<juce::Identifier> elements (path);
        for (std::size_t i = 0; group != nullptr && i + 1 < elements.size(); ++i)
            group = group->findChildGroup (elements[i]);
        return group != nullptr ? group->findProperty (elements.back()) : nullptr;
    }

    varsel::ZTLookAndFeel lookAndFeel;
    std::optional<FreshSettingsFolder> documents;
    std::string serial;
    std::shared_ptr<VSL::Tandem6::Tandem6Device> device;
    std::unique_ptr<Screen> screen;
    bool timerStarted = false;
};

} // namespace zt::test
