#pragma once

// A simulated TANDEM 6 opened in-process through the real driver loader, its real device
// tree, and a small screen that implements DeviceRoot over it with one strip per group
// that opens processing windows.

#include "controls/TestSupport.h"

#include <controls/DeviceRoot.h>
#include <controls/processing/PluginWindows.h>
#include <device/Tandem6Device.h>
#include <device/UsbIdLists.h>
#include <params/TreeProperty.h>
#include <params/trees/Tandem6DeviceTree.h>
#include <zelmar_sim/SimControl.h>

#include <cstdlib>
#include <memory>

namespace zt::test
{

// One bus file and an empty registry for the whole run, in a folder of its own.
class SimulatedBusEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        folder = makeTempFolder ("zt-processing-bus");
        ::setenv ("ZT_SIM_STATE", folder.getChildFile ("bus").getFullPathName().toRawUTF8(), 1);
        ::setenv ("ZT_REGISTRY_FILE", folder.getChildFile ("no-registry").getFullPathName().toRawUTF8(), 1);
    }

    void TearDown() override { folder.deleteRecursively(); }

private:
    juce::File folder;
};

inline ::testing::Environment* const simulatedBusEnvironment = ::testing::AddGlobalTestEnvironment (new SimulatedBusEnvironment);

// A channel strip: an identity below the screen that owns the windows it opens.
struct TestStrip : juce::Component, varsel::ref::Identity
{
    explicit TestStrip (const juce::Identifier& id) : varsel::ref::Identity (id) {}

    varsel::component::OwningSafePointer<juce::DocumentWindow> window;
};

// The model screen the panels see: the device tree, the tick listeners and the strips.
struct TestScreen : juce::Component, varsel::component::DeviceRoot, varsel::ref::Identity
{
    explicit TestScreen (VSL::Tandem6::Tandem6Device& unit)
        : varsel::ref::Identity (std::vector<varsel::ref::IdentityPath> { { varsel::ids::Main, false } }), device (unit)
    {
        device.sync (true);
        tree.setRoot (varsel::component::tandem6::buildDeviceTree (device));
        tree.root->pull();
        drainMessages();
        for (auto* s : { &input1, &auxIn })
            addAndMakeVisible (*s);
    }

    // Strips go first: their windows' graphs leave the tick list before the tree goes.
    ~TestScreen() override
    {
        input1.window.reset();
        auxIn.window.reset();
    }

    varsel::component::DeviceTree& getDeviceTree() override { return tree; }

    // Binds every component of a panel or window to the device tree, as an opener does.
    void bind (juce::Component& c)
    {
        varsel::ref::forEachIdentityRecursive (&c, [this] (juce::Component* component) {
            if (auto* identity = dynamic_cast<varsel::ref::Identity*> (component))
                varsel::ref::bindIdentityToDeviceTree (identity, tree.root.get());
        });
    }

    // One tick of the screen: hand the user's edits to the device, sync, pull, listeners.
    void tick()
    {
        drainMessages();
        device.sync (true);
        tree.root->pull();
        drainMessages();
        callTickListeners();
    }

    VSL::Tandem6::Tandem6Device& device;
    varsel::component::DeviceTree tree;
    TestStrip input1 { varsel::ids::Input1 };
    TestStrip auxIn { varsel::ids::AuxIn };
};

// A fresh simulated TANDEM 6 on the bus, opened, with a screen over it.
class SimulatedScreenTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        zsim::control::clearFaults();
        zsim::control::clearBus();
        serial = zsim::control::plugNew (zsim::Model::tandem6, { 2, 2, 4 });
        auto devices = VSL::VarselDevice::createDevices (VSL::UsbIds::tandem6);
        ASSERT_FALSE (devices.empty());
        device = std::dynamic_pointer_cast<VSL::Tandem6::Tandem6Device> (devices.front());
        ASSERT_NE (device, nullptr);
        device->open (false);
        screen = std::make_unique<TestScreen> (*device);
        screen->setBounds (0, 0, 1304, 730);
    }

    void TearDown() override
    {
        screen.reset();
        device.reset();
        GuiTest::TearDown();
    }

    // The tree property at a path below "Main" such as "Input1/Equalizer/Gain".
    varsel::tree::Property* property (const juce::String& path)
    {
        auto* group = screen->tree.root.get();
        auto parts = juce::StringArray::fromTokens (path, "/", {});
        for (int i = 0; i + 1 < parts.size() && group != nullptr; ++i)
            group = group->findChildGroup (juce::Identifier (parts[i]));
        return group != nullptr ? group->findProperty (juce::Identifier (parts[parts.size() - 1])) : nullptr;
    }

    juce::var valueAt (const juce::String& path)
    {
        auto* p = property (path);
        return p != nullptr ? p->getValueObject().getValue() : juce::var();
    }

    void setAt (const juce::String& path, const juce::var& v)
    {
        auto* p = property (path);
        ASSERT_NE (p, nullptr) << path;
        p->getValueObject().setValue (v);
        drainMessages();
    }

    std::string serial;
    std::shared_ptr<VSL::Tandem6::Tandem6Device> device;
    std::unique_ptr<TestScreen> screen;
};

// A mouse event on the component at a position, pressed at `down`, with modifiers.
inline juce::MouseEvent mouseEvent (juce::Component& c, juce::Point<float> position, juce::Point<float> down,
                                    juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                    int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &c, &c, now, down, now, clicks, position != down);
}

} // namespace zt::test
