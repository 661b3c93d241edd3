#include "TestDevice.h"

#include "params/Binding.h"

#include <gtest/gtest.h>

using namespace varsel;
using namespace varsel::ref;
using namespace zt_test;
namespace ids = varsel::ids;

namespace
{

struct JuceEnvironment : ::testing::Environment
{
    void SetUp() override { init = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { init.reset(); }
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> init;
};
[[maybe_unused]] auto* const juceEnvironment = ::testing::AddGlobalTestEnvironment (new JuceEnvironment);

const juce::Identifier up ("..");

// A component with an identity that binds nothing (a panel or a screen).
struct Panel : juce::Component, Identity
{
    explicit Panel (const juce::Identifier& id) : Identity (id) {}
    explicit Panel (IdentityPath p) : Identity (std::vector<IdentityPath> { std::move (p) }) {}
};

// A bound control that records what the binder tells it.
struct Knob : juce::Component, ListeningPropertyBinder
{
    using ListeningPropertyBinder::ListeningPropertyBinder;
    void bindingsComplete() override { ++completes; }
    void valueChanged (juce::Value& v) override
    {
        ++changes;
        lastSlot = Registry::indexOf (*this, v);
        last = v.getValue();
    }
    int completes = 0;
    int changes = 0;
    int lastSlot = -2;
    juce::var last;
};

// The number of juce::Value objects that listen to the source behind `value`: the list the
// framework calls on every change, so an entry left by a gone binder would be called dead.
struct ListenerCount : juce::Value::ValueSource
{
    static int of (juce::Value& value)
    {
        const auto list = &ListenerCount::valuesWithListeners;
        return (value.getValueSource().*list).size();
    }
};

struct BindingFixture : ::testing::Test
{
    PropertyInterface* prop (std::vector<juce::Identifier> p) { return dynamic_cast<tree::Property*> (root->find (p, 0)); }

    FakeDevice device;
    std::unique_ptr<tree::Group> root = buildTestTree (device);
};

} // namespace

TEST (IdentityPaths, NormaliseRemovesStepsUp)
{
    const juce::Identifier x ("x"), y ("y"), z ("z");
    struct Case
    {
        std::vector<juce::Identifier> in, out;
    };
    const Case cases[] = {
        { { x, y, up, z }, { x, z } },
        { { x, up, up, y }, { up, y } },
        { { up, up, x }, { up, up, x } },
        { { x, y, up, up }, {} },
        { { x, up }, {} },
        { {}, {} },
    };
    for (const auto& c : cases)
    {
        IdentityPath p (c.in, false);
        normalisePath (p);
        EXPECT_EQ (p.elements, c.out) << c.in.size();
        EXPECT_FALSE (p.relative);
    }
}

TEST (IdentityPaths, EqualityResolveJoinAndPop)
{
    EXPECT_EQ (IdentityPath (ids::Volume, true), IdentityPath (ids::Volume, true));
    EXPECT_NE (IdentityPath (ids::Volume, true), IdentityPath (ids::Volume, false));
    EXPECT_NE (IdentityPath (ids::Volume, true), IdentityPath (juce::Identifier ("volume"), true));

    const IdentityPath base ({ ids::Main, ids::Input1, ids::Compressor }, false);
    const auto r = resolvePath (base, IdentityPath ({ up, ids::Volume }, true));
    EXPECT_EQ (r, IdentityPath ({ ids::Main, ids::Input1, ids::Volume }, false));
    const IdentityPath absolute ({ ids::Main, ids::HardwareBox }, false);
    EXPECT_EQ (resolvePath (base, absolute), absolute);

    EXPECT_EQ (joinIdentifiers (ids::Compressor, ids::Ratio), IdentityPath ({ ids::Compressor, ids::Ratio }, true));
    EXPECT_EQ (joinPath (r, "."), "Main.Input1.Volume");
    EXPECT_EQ (joinPath (IdentityPath(), "."), "");

    IdentityPath p (ids::Main, true);
    EXPECT_EQ (popFront (p), ids::Main);
    EXPECT_TRUE (popFront (p).isNull());
    EXPECT_TRUE (p.elements.empty());
}

TEST_F (BindingFixture, RelativePathsResolveThroughEnclosingIdentities)
{
    Panel screen (ids::Main);
    Panel strip (ids::Input1);
    juce::Component plain; // not an identity: passed through
    Panel compressor (ids::Compressor);
    Knob volume (IdentityPath (ids::Volume, true));
    Knob upVolume (IdentityPath ({ up, ids::Volume }, true));
    Knob rate (IdentityPath ({ ids::Main, ids::HardwareBox, ids::SampleRate }, false));
    screen.addChildComponent (strip);
    strip.addChildComponent (plain);
    plain.addChildComponent (volume);
    plain.addChildComponent (compressor);
    compressor.addChildComponent (upVolume);
    compressor.addChildComponent (rate);

    EXPECT_EQ (getAbsolutePath (&volume), IdentityPath ({ ids::Main, ids::Input1, ids::Volume }, true));
    bindComponentTree (&screen, root.get());

    const auto* inputVolume = prop ({ ids::Main, ids::Input1, ids::Volume });
    ASSERT_EQ (volume.bound.size(), 1u);
    EXPECT_EQ (volume.bound[0], inputVolume);
    EXPECT_EQ (upVolume.bound[0], inputVolume);
    EXPECT_EQ (rate.bound[0], prop ({ ids::Main, ids::HardwareBox, ids::SampleRate }));
    EXPECT_EQ (volume.completes, 1);
    EXPECT_EQ (volume.changes, 1);
    EXPECT_EQ (volume.lastSlot, 0);
}

TEST_F (BindingFixture, ExplicitParentWinsOverTheComponentParent)
{
    Panel screen (ids::Main);
    Panel aux (ids::AuxIn);
    screen.addChildComponent (aux);
    Panel window (ids::Ducker); // shown in a window of its own
    window.parent = &aux;
    Knob threshold (IdentityPath (ids::Threshold, true));
    window.addChildComponent (threshold);

    bindComponentTree (&window, root.get());
    EXPECT_EQ (threshold.bound.at (0), prop ({ ids::Main, ids::AuxIn, ids::Ducker, ids::Threshold }));
}

TEST_F (BindingFixture, UnresolvedSlotStaysEmptyAndLaterSlotsKeepTheirNumbers)
{
    Panel screen (ids::Main);
    Knob knob (std::vector<IdentityPath> { IdentityPath (juce::Identifier ("Missing"), true),
                                           IdentityPath (ids::Input1, true), // a group, not a property
                                           IdentityPath ({ ids::Input1, ids::PhantomPower }, true) });
    screen.addChildComponent (knob);
    bindComponentTree (&screen, root.get());

    ASSERT_EQ (knob.bound.size(), 3u);
    EXPECT_EQ (knob.bound[0], nullptr);
    EXPECT_EQ (knob.bound[1], nullptr);
    EXPECT_NE (knob.bound[2], nullptr);
    EXPECT_EQ (knob.completes, 1);
    EXPECT_EQ (knob.changes, 1);
    EXPECT_EQ (knob.lastSlot, 2);

    Knob nothing (IdentityPath (juce::Identifier ("Missing"), true));
    screen.addChildComponent (nothing);
    bindIdentityToDeviceTree (&nothing, root.get());
    EXPECT_EQ (nothing.completes, 1);
    EXPECT_EQ (nothing.changes, 0);

    bindComponentTree (&screen, nullptr); // no tree installed: nothing happens
    EXPECT_EQ (nothing.completes, 1);
}

TEST_F (BindingFixture, RegistryLooksUpByValueAndDeclaredPath)
{
    Panel screen (ids::Main);
    Knob knob (IdentityPath ({ ids::Input1, ids::Volume }, true));
    screen.addChildComponent (knob);
    const int slot = Registry::add (knob, IdentityPath ({ ids::Input1, ids::PhantomPower }, true));
    EXPECT_EQ (slot, 1);
    bindComponentTree (&screen, root.get());

    auto* phantom = prop ({ ids::Main, ids::Input1, ids::PhantomPower });
    EXPECT_EQ (Registry::indexOf (knob, phantom->getValueObject()), 1);
    EXPECT_EQ (Registry::find (knob, phantom->getValueObject()), &knob.paths[1]);
    juce::Value unrelated;
    EXPECT_EQ (Registry::indexOf (knob, unrelated), -1);
    EXPECT_EQ (Registry::find (knob, unrelated), nullptr);

    EXPECT_EQ (Registry::findByPath (knob, IdentityPath ({ ids::Input1, ids::PhantomPower }, true)), phantom);
    EXPECT_EQ (Registry::findByPath (knob, IdentityPath ({ ids::Input1, ids::PhantomPower }, false)), nullptr);
    EXPECT_EQ (Registry::findByPath (knob, IdentityPath ({ ids::Main, ids::Input1, ids::PhantomPower }, true)), nullptr);
}

TEST_F (BindingFixture, BinderHearsChangesOnceAndBindingTwiceAddsNoSecondListener)
{
    Panel screen (ids::Main);
    Knob knob (IdentityPath ({ ids::Input1, ids::PhantomPower }, true));
    screen.addChildComponent (knob);
    bindComponentTree (&screen, root.get());
    bindComponentTree (&screen, root.get());
    EXPECT_EQ (knob.changes, 2); // one initial call per binding run

    device.device[slot::phantom] = 1;
    root->pull();
    EXPECT_EQ (knob.changes, 3);
    EXPECT_TRUE (static_cast<bool> (knob.last));

    // A write by the control itself reaches the device before the call returns.
    prop ({ ids::Main, ids::Input1, ids::PhantomPower })->getValueObject() = false;
    EXPECT_EQ (device.desired[slot::phantom], 0);
    EXPECT_EQ (knob.changes, 4);
}

TEST_F (BindingFixture, RebindingASlotStopsListeningToTheOldProperty)
{
    Knob knob (IdentityPath (ids::Volume, true));
    auto* phantom = prop ({ ids::Main, ids::Input1, ids::PhantomPower });
    auto* mute = prop ({ ids::Main, ids::AuxIn, ids::Mute });
    knob.bind (phantom, 0);
    knob.bind (mute, 0);

    phantom->getValueObject() = true;
    EXPECT_EQ (knob.changes, 0);
    mute->getValueObject() = true;
    EXPECT_EQ (knob.changes, 1);

    // The same property in two slots is heard once per change.
    knob.bind (mute, 1);
    mute->getValueObject() = false;
    EXPECT_EQ (knob.changes, 2);
    knob.bind (phantom, 0);
    mute->getValueObject() = true;
    EXPECT_EQ (knob.changes, 3);
    EXPECT_EQ (knob.lastSlot, 1);
}

TEST_F (BindingFixture, DestroyedBinderOrTreeLeavesNoDanglingListener)
{
    auto& phantom = prop ({ ids::Main, ids::Input1, ids::PhantomPower })->getValueObject();
    const int before = ListenerCount::of (phantom);
    {
        Knob knob (IdentityPath (ids::Volume, true));
        knob.bind (prop ({ ids::Main, ids::Input1, ids::PhantomPower }), 0);
        ASSERT_EQ (ListenerCount::of (phantom), before + 1);
    }
    ASSERT_EQ (ListenerCount::of (phantom), before);
    phantom = true;
    EXPECT_EQ (device.desired[slot::phantom], 1);

    // Tree first, then the control: the control lets go of a source whose property is gone.
    auto* mute = prop ({ ids::Main, ids::AuxIn, ids::Mute });
    juce::Value source (mute->getValueObject());
    const int muteBefore = ListenerCount::of (source);
    auto knob = std::make_unique<Knob> (IdentityPath (ids::Volume, true));
    knob->bind (mute, 0);
    EXPECT_EQ (ListenerCount::of (source), muteBefore + 1);
    root.reset();
    knob.reset();
    EXPECT_EQ (ListenerCount::of (source), 0);
}
