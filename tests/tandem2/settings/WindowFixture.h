#pragma once

// A small two-channel screen stand-in over a real device tree of a TANDEM 2 of the
// simulated driver, for the settings window and the wizard: it polls only when a test
// ticks it and records what the windows ask of the screen.

#include "controls/TestSupport.h"

#include <device/Tandem2Device.h>
#include <device/UsbIdLists.h>
#include <params/TreeIdentifiers.h>
#include <params/TreeProperty.h>
#include <params/trees/Tandem2DeviceTree.h>
#include <tandem2/settings/Tandem2WindowHost.h>
#include <update/Update.h>
#include <zelmar_sim/SimControl.h>

#include <cstdlib>
#include <cstddef>
#include <functional>
#include <memory>

namespace zt::test
{

struct PowerCycleRequest
{
    int mode;
    juce::String text;
    std::function<void()> beforeSwitch;
};

class TestScreen : public juce::Component,
                   public varsel::ref::Identity,
                   public varsel::component::DeviceRoot,
                   public varsel::component::tandem2::Tandem2WindowHost,
                   public varsel::update::UpdateHost
{
public:
    explicit TestScreen (std::shared_ptr<VSL::Tandem2::Tandem2Device> d)
        : varsel::ref::Identity (std::vector<varsel::ref::IdentityPath> { { varsel::ids::Main, false } }), device (std::move (d))
    {
        device->sync (true);
        deviceMode = device->getDeviceMode();
        tree.setRoot (varsel::component::tandem2::buildDeviceTree (device.get()));
        tree.root->pull();
    }

    varsel::component::DeviceTree& getDeviceTree() override { return tree; }
    VSL::Tandem2::Tandem2Device* getTandem2Device() override { return device.get(); }
    int getDeviceMode() override { return deviceMode; }
    juce::String getProgramVersion() override { return "5.1.1"; }
    juce::String getFirmwareVersion() override { return "1.4.0"; }
    void stopPolling() override { polling = false; }
    void resumePolling() override
    {
        device->sync (true);
        polling = true;
    }
    void showMeasurementOverlay (bool show, int kind) override
    {
        overlayShown = show;
        overlayKind = kind;
    }
    void openPowerCycleWindow (int mode, const juce::String& text, std::function<void()> beforeSwitch) override
    {
        powerCycleRequests.push_back ({ mode, text, std::move (beforeSwitch) });
    }
    std::atomic<bool>& getUpdateCheckInProgress() override { return updateCheckInProgress; }
    void stopPollingAndUsbDetection() override { polling = false; }

    // One poll: value notifications delivered, sync, pull, notifications delivered.
    void tick (int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            drainMessages();
            device->sync (true);
            tree.root->pull();
            drainMessages();
        }
    }

    varsel::tree::Property* property (const char* group, const char* name)
    {
        std::vector<juce::Identifier> path { varsel::ids::Main, juce::Identifier (group), juce::Identifier (name) };
        return dynamic_cast<varsel::tree::Property*> (tree.root->find (path, 0));
    }

    varsel::component::DeviceTree tree;
    std::shared_ptr<VSL::Tandem2::Tandem2Device> device;
    int deviceMode = 0;
    bool polling = true;
    bool overlayShown = false;
    int overlayKind = -1;
    std::vector<PowerCycleRequest> powerCycleRequests;
    std::atomic<bool> updateCheckInProgress { false };
};

// A fresh bus with one TANDEM 2, its device opened, and a test screen over it.
class WindowTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        bus = makeTempFolder ("zt-t2-windows");
        ::setenv ("ZT_SIM_STATE", bus.getChildFile ("bus").getFullPathName().toRawUTF8(), 1);
        ::setenv ("ZT_REGISTRY_FILE", bus.getChildFile ("no-registry").getFullPathName().toRawUTF8(), 1);
        zsim::control::clearFaults();
        zsim::control::clearBus();
        zsim::control::clearTriggerLog();
        zsim::control::setMeasurementSteps (2);
        serial = zsim::control::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
    }

    void TearDown() override
    {
        closeAllWindows();
        screen.reset();
        drainMessages();
        zsim::control::clearFaults();
        GuiTest::TearDown();
        bus.deleteRecursively();
    }

    static void closeAllWindows()
    {
        drainMessages();
        auto& desktop = juce::Desktop::getInstance();
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* w = dynamic_cast<juce::DocumentWindow*> (desktop.getComponent (i)))
                delete w;
        drainMessages();
    }

    TestScreen& makeScreen()
    {
        auto devices = VSL::VarselDevice::createDevices (VSL::UsbIds::tandem2);
        EXPECT_FALSE (devices.empty());
        auto d = std::dynamic_pointer_cast<VSL::Tandem2::Tandem2Device> (devices.front());
        d->open (false);
        screen = std::make_unique<TestScreen> (d);
        return *screen;
    }

    std::vector<std::uint8_t> unitSettings() { return *zsim::control::recordBytes (serial, 0); }
    std::uint8_t unitSetting (std::size_t offset) { return unitSettings().at (offset); }
    std::vector<std::uint16_t> triggers() { return zsim::control::triggerLog (serial); }

    // Writes the component's picture into the screenshot folder of the build.
    static void saveShot (juce::Component& c, const juce::String& name)
    {
        const auto folder = juce::File (ZT_T2_SHOTS_DIR);
        folder.createDirectory();
        const auto image = c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
        juce::FileOutputStream out (folder.getChildFile (name + ".png"));
        if (out.openedOk())
        {
            out.setPosition (0);
            out.truncate();
            juce::PNGImageFormat().writeImageToStream (image, out);
        }
    }

    juce::File bus;
    std::string serial;
    std::unique_ptr<TestScreen> screen;
};

} // namespace zt::test
