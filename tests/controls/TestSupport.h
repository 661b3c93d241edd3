#pragma once

#include "../app/FreshSettingsFolder.h"

#include <app/AppSettings.h>
#include <app/ZTLookAndFeel.h>
#include <params/Binding.h>
#include <params/DeviceTree.h>
#include <params/TreeIdentifiers.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace juce
{
// The framework's own step of its message loop.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace zt::test
{

// Delivers every message already posted (value-change notifications, async updates).
inline void drainMessages()
{
    for (int i = 0; i < 10000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

// One device field: what the device holds and every value written to it.
struct Field
{
    juce::var device;
    std::vector<juce::var> writes;
};

template <typename T>
std::unique_ptr<dev::ValueInterface> parameter (Field& f)
{
    return std::make_unique<dev::Value<T>> ([&f] { return dev::VarConversion<T>::fromVar (f.device); },
                                            [&f] (T v) {
                                                f.device = dev::VarConversion<T>::toVar (v);
                                                f.writes.push_back (f.device);
                                            },
                                            [] { return false; });
}

// A small device tree: Main { Input1 { Volume, Mute, Level, Type, Compressor { Threshold }, Expander { Ratio } },
// Input2 { Volume }, HardwareBox { LEDBrightness } }, where every field writes straight
// through to a fake device; pull() copies device values into the tree as a tick does.
struct FakeDevice
{
    Field volume { 0.0 }, mute { false }, level { -60.0 }, type { 0 }, threshold { -20.0 }, ratio { 2 };
    Field volume2 { 0.0 }, ledBrightness { 0 }, linked { false };
    varsel::component::DeviceTree deviceTree;

    FakeDevice()
    {
        using varsel::tree::Group;
        namespace ids = varsel::ids;

        std::vector<dev::ValueEntry> compressorValues;
        compressorValues.emplace_back (ids::Threshold, parameter<double> (threshold));
        auto* compressor = new Group (ids::Compressor, std::move (compressorValues), {});

        std::vector<dev::ValueEntry> expanderValues;
        expanderValues.emplace_back (ids::Ratio, parameter<int> (ratio));
        auto* expander = new Group (ids::Expander, std::move (expanderValues), {});

        std::vector<dev::ValueEntry> input1Values;
        input1Values.emplace_back (ids::Volume, parameter<double> (volume));
        input1Values.emplace_back (ids::Mute, parameter<bool> (mute));
        input1Values.emplace_back (ids::Level, parameter<double> (level));
        input1Values.emplace_back (ids::Type, parameter<int> (type));
        input1Values.emplace_back (ids::MixABLinked, parameter<bool> (linked));
        auto* input1 = new Group (ids::Input1, std::move (input1Values), { compressor, expander });

        std::vector<dev::ValueEntry> input2Values;
        input2Values.emplace_back (ids::Volume, parameter<double> (volume2));
        auto* input2 = new Group (ids::Input2, std::move (input2Values), {});

        std::vector<dev::ValueEntry> boxValues;
        boxValues.emplace_back (ids::LEDBrightness, parameter<int> (ledBrightness));
        auto* box = new Group (ids::HardwareBox, std::move (boxValues), {});

        deviceTree.setRoot (std::make_unique<Group> (ids::Main, std::vector<dev::ValueEntry> {},
                                                     std::vector<Group*> { input1, input2, box }));
    }

    // The device changed on its own (a hardware edit) and the tick pulls it in.
    void hardwareSets (Field& f, juce::var value)
    {
        f.device = value;
        deviceTree.root->pull();
        drainMessages();
    }

    varsel::tree::Group* root() { return deviceTree.root.get(); }
};

// A screen-like root: the absolute identity "Main" that relative paths hang below.
struct Screen : juce::Component, varsel::ref::Identity
{
    Screen() : varsel::ref::Identity (std::vector<varsel::ref::IdentityPath> { { varsel::ids::Main, false } }) {}
};

// A strip-like group below the screen with a relative identity.
struct Strip : juce::Component, varsel::ref::Identity
{
    explicit Strip (const juce::Identifier& id) : varsel::ref::Identity (id) {}
};

inline std::vector<varsel::ref::IdentityPath> rel (std::initializer_list<juce::Identifier> elements)
{
    return { varsel::ref::IdentityPath (elements, true) };
}

// Opens a display connection on which the window-manager atoms exist; null without a display.
void* openWindowManagerAtoms();
void closeWindowManagerAtoms (void* connection);

// Starts the GUI runtime once for the whole run: fonts and the display are set up once.
//
// A bare X server without a window manager knows none of the window-manager atoms,
// and the framework refuses to create a window then (it sets WM_PROTOCOLS). This
// connection makes them exist and keeps them alive while the tests run.
class GuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        atoms = openWindowManagerAtoms();
        gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }

    void TearDown() override
    {
        gui.reset();
        closeWindowManagerAtoms (atoms);
    }

private:
    void* atoms = nullptr;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
};

inline ::testing::Environment* const guiEnvironment = ::testing::AddGlobalTestEnvironment (new GuiEnvironment);

// The GUI runtime, the program's look-and-feel and a fresh Documents folder.
class GuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        documents = fresh.emplace ("zt-controls").folder;
    }

    void TearDown() override
    {
        drainMessages();
        fresh.reset();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    juce::ScopedJuceInitialiser_GUI gui;
    varsel::ZTLookAndFeel lookAndFeel;
    std::optional<FreshSettingsFolder> fresh;
    juce::File documents;
};

} // namespace zt::test
