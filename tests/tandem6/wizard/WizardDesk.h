#pragma once

// The wizard over a simulated TANDEM 6 on a bus of its own: a small stand-in for the
// six-channel screen (the "Main" identity, two input strips, the device tree, the
// per-tick listeners and the one wizard slot), a countdown clock the test moves, and
// helpers that read what the unit holds.

#include "SimFixture.h"
#include "controls/TestSupport.h"

#include <controls/DeviceRoot.h>
#include <device/Tandem6Device.h>
#include <device/UsbIdLists.h>
#include <params/TreeIdentifiers.h>
#include <params/trees/Tandem6DeviceTree.h>
#include <tandem6/wizard/AutoSetupPages.h>
#include <zelmar_sim/SimControl.h>

#include <cstdint>
#include <memory>
#include <string>

namespace zt::test
{

using varsel::component::tandem6::AutoSetupBaseComponent;
using varsel::component::tandem6::AutoSetupWindow;

// What the screen is to the wizard: the device tree, the tick and the wizard slot.
class TestScreen : public juce::Component, public varsel::ref::Identity, public varsel::component::DeviceRoot
{
public:
    explicit TestScreen (VSL::Tandem6::Tandem6Device& unit)
        : varsel::ref::Identity (std::vector<varsel::ref::IdentityPath> { { varsel::ids::Main, false } }),
          device (unit),
          input1 (varsel::ids::Input1),
          input2 (varsel::ids::Input2)
    {
        device.sync (true);
        deviceTree.setRoot (varsel::component::tandem6::buildDeviceTree (device));
        deviceTree.root->pull();
        addAndMakeVisible (input1);
        addAndMakeVisible (input2);
    }

    ~TestScreen() override
    {
        // As the screen does: the wizard goes before the device tree it is bound to.
        wizardSlot.reset();
    }

    varsel::component::DeviceTree& getDeviceTree() override { return deviceTree; }

    // One 20 ms tick of the screen: levels and sync, pull, then the per-tick listeners.
    void tick()
    {
        device.readLevels();
        device.sync (true);
        deviceTree.root->pull();
        callTickListeners();
    }

    void ticks (int n)
    {
        for (int i = 0; i < n; ++i)
            tick();
    }

    AutoSetupWindow& openWizard (Strip& strip)
    {
        return varsel::component::tandem6::openAutoSetupWindow (wizardSlot, strip, this, "Autosetup wizard");
    }

    AutoSetupBaseComponent* wizard() const
    {
        auto* window = dynamic_cast<AutoSetupWindow*> (wizardSlot.get());
        return window != nullptr ? window->getWizard() : nullptr;
    }

    VSL::Tandem6::Tandem6Device& device;
    varsel::component::DeviceTree deviceTree;
    Strip input1;
    Strip input2;
    varsel::component::OwningSafePointer<varsel::component::PopupWindow> wizardSlot;
};

class WizardTest : public SimFixture
{
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        serial = zsim::control::plugNew (zsim::Model::tandem6, zsim::currentTandem6Firmware);
        auto devices = VSL::VarselDevice::createDevices (VSL::UsbIds::tandem6);
        ASSERT_EQ (devices.size(), 1u);
        device = std::dynamic_pointer_cast<VSL::Tandem6::Tandem6Device> (devices.front());
        ASSERT_NE (device, nullptr);
        device->open (false);
        screen = std::make_unique<TestScreen> (*device);
    }

    void TearDown() override
    {
        screen.reset();
        device.reset();
        drainMessages();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        SimFixture::TearDown();
    }

    // Opens the wizard on input 1 (or 2) with the test's countdown clock.
    AutoSetupBaseComponent& open (int input = 1)
    {
        screen->openWizard (input == 1 ? screen->input1 : screen->input2);
        auto* w = screen->wizard();
        w->countdownClock = [this] { return nowMs; };
        return *w;
    }

    AutoSetupBaseComponent& wizard() { return *screen->wizard(); }

    template <typename Page>
    Page& page()
    {
        auto* p = dynamic_cast<Page*> (wizard().page.get());
        if (p == nullptr)
            throw std::runtime_error ("another page is shown");
        return *p;
    }

    // Lets the countdown of the shown measurement page run out, with the screen ticking
    // every 20 ms meanwhile.
    template <typename Page>
    void runOut (Page& p, float seconds)
    {
        const int ticks = (int) (seconds * 50.0f);
        for (int i = 0; i < ticks; ++i)
        {
            screen->tick();
            nowMs += 20;
        }
        nowMs += 20;
        p.countdown.timerCallback();
    }

    // The unit's stored records.
    std::vector<std::uint8_t> settings() const { return *zsim::control::recordBytes (serial, 0); }
    std::vector<std::uint8_t> dsp() const { return *zsim::control::recordBytes (serial, 13); }

    static int i16At (const std::vector<std::uint8_t>& r, int offset)
    {
        return static_cast<std::int16_t> (r.at ((size_t) offset) | r.at ((size_t) offset + 1) << 8);
    }
    static int u16At (const std::vector<std::uint8_t>& r, int offset) { return r.at ((size_t) offset) | r.at ((size_t) offset + 1) << 8; }

    // The input's gain as the unit holds it, in dB.
    double unitGain (int input = 1) const { return i16At (settings(), 15 + 2 * (input - 1)) / 256.0; }
    bool unitMute (int input = 1) const { return settings().at ((size_t) (29 + input - 1)) != 0; }
    bool unitPhantom (int input = 1) const { return settings().at ((size_t) (36 + input - 1)) != 0; }

    void click (juce::Button& b) { b.triggerClick(); drainMessages(); }

    varsel::ZTLookAndFeel lookAndFeel;
    std::string serial;
    std::shared_ptr<VSL::Tandem6::Tandem6Device> device;
    std::unique_ptr<TestScreen> screen;
    juce::uint32 nowMs = 100000;
};

} // namespace zt::test
