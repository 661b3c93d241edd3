#include "TestDevice.h"

#include "params/TreeView.h"

#include <gtest/gtest.h>

using namespace varsel;
using namespace zt_test;
namespace ids = varsel::ids;

namespace
{

// Counts the notifications of a value, as a bound control would see them.
struct CountingListener : juce::Value::Listener
{
    explicit CountingListener (juce::Value& v) : value (v) { value.addListener (this); }
    ~CountingListener() override { value.removeListener (this); }
    void valueChanged (juce::Value& v) override
    {
        ++calls;
        last = v.getValue();
    }
    juce::Value value;
    int calls = 0;
    juce::var last;
};

tree::Property* property (tree::Group& root, std::vector<juce::Identifier> path)
{
    return dynamic_cast<tree::Property*> (root.find (path, 0));
}

struct DeviceTreeFixture : ::testing::Test
{
    FakeDevice device;
    std::unique_ptr<tree::Group> root = buildTestTree (device);
};

} // namespace

TEST_F (DeviceTreeFixture, FindFollowsExactPathsFromTheRoot)
{
    struct Case
    {
        std::vector<juce::Identifier> path;
        bool found;
    };
    const Case cases[] = {
        { { ids::Main }, true },
        { { ids::Main, ids::Input1, ids::PhantomPower }, true },
        { { ids::Main, ids::Input1, ids::Compressor, ids::Threshold }, true },
        { { ids::Main, juce::Identifier ("input1"), ids::PhantomPower }, false },
        { { ids::Input1, ids::PhantomPower }, false },
        { { ids::Main, ids::Input1, ids::PhantomPower, ids::Active }, false },
        { { ids::Main, ids::Input1, ids::Compressor, ids::Threshold, ids::Active }, false },
        { {}, false },
        { { ids::Main, ids::Input2 }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (root->find (c.path, 0) != nullptr, c.found) << c.path.size();

    EXPECT_EQ (root->find ({ ids::Main }, 0), root.get());
    auto* compressor = root->find ({ ids::Main, ids::Input1, ids::Compressor }, 0);
    EXPECT_NE (dynamic_cast<tree::Group*> (compressor), nullptr);
}

TEST (DeviceTree, FindPrefersAPropertyOverAChildGroupOfTheSameName)
{
    FakeDevice d;
    auto* child = makeGroup (d, ids::Volume, { { &ids::Active, Kind::Bool, 1 } });
    std::unique_ptr<tree::Group> root (makeGroup (d, ids::Main, { { &ids::Volume, Kind::Int, 0 } }, { child }));
    auto* found = root->find ({ ids::Main, ids::Volume }, 0);
    EXPECT_NE (dynamic_cast<tree::Property*> (found), nullptr);
    // The group is still reachable below.
    EXPECT_NE (root->find ({ ids::Main, ids::Volume, ids::Active }, 0), nullptr);
}

TEST_F (DeviceTreeFixture, GroupTreeMirrorsStructureAndInitialValues)
{
    device.device[slot::volume] = -256;
    device.sync();
    FakeDevice d2;
    d2.device[slot::volume] = -256;
    auto fresh = buildTestTree (d2);
    auto input = fresh->getTree().getChildWithName (ids::Input1);
    ASSERT_TRUE (input.isValid());
    EXPECT_EQ (static_cast<double> (input[ids::Volume]), -1.0);
    EXPECT_EQ (input.getNumChildren(), 3);
    EXPECT_EQ (fresh->getNumSubItems(), 5);
    EXPECT_EQ (fresh->getItems().size(), 5u);
}

TEST_F (DeviceTreeFixture, PullNotifiesOnlyChangedValuesOncePerListenerBeforeReturning)
{
    auto* phantom = property (*root, { ids::Main, ids::Input1, ids::PhantomPower });
    auto* volume = property (*root, { ids::Main, ids::Input1, ids::Volume });
    CountingListener a (phantom->getValueObject());
    CountingListener b (phantom->getValueObject());
    CountingListener unchanged (volume->getValueObject());

    root->pull();
    EXPECT_EQ (a.calls, 0);

    device.device[slot::phantom] = 1;
    root->pull();
    EXPECT_EQ (a.calls, 1);
    EXPECT_EQ (b.calls, 1);
    EXPECT_TRUE (static_cast<bool> (a.last));
    EXPECT_EQ (unchanged.calls, 0);
    // Pulling the device value back is not an edit: nothing is written.
    EXPECT_EQ (device.desired[slot::phantom], 0);

    root->pull();
    EXPECT_EQ (a.calls, 1);
}

TEST_F (DeviceTreeFixture, ControlEditWritesTheDesiredCopyOnlyWhenItDiffers)
{
    auto* attack = property (*root, { ids::Main, ids::Input1, ids::Compressor, ids::Attack });
    device.device[slot::compAttack] = 1;
    device.desired[slot::compAttack] = 1;
    root->pull();

    device.desired[slot::compAttack] = 77; // a marker: a set would overwrite it
    attack->getValueObject() = 1.0;
    EXPECT_EQ (device.desired[slot::compAttack], 77);

    attack->getValueObject() = 5;
    EXPECT_EQ (device.desired[slot::compAttack], 5);
}

TEST_F (DeviceTreeFixture, ReadOnlyEditLeavesDeviceAndNextPullRestores)
{
    auto* clip = property (*root, { ids::Main, ids::Input1, ids::Clipping });
    device.device[slot::clipping] = -512;
    root->pull();
    clip->getValueObject() = 3.0;
    EXPECT_EQ (device.desired[slot::clipping], 0);
    root->pull();
    EXPECT_EQ (static_cast<double> (clip->getValueObject().getValue()), -2.0);
}

TEST_F (DeviceTreeFixture, EveryExplicitWriteToAnActionRunsItOnceWhateverTheValue)
{
    auto* action = property (*root, { ids::Main, ids::Input1, ids::StartGainCalibration });
    auto& v = action->getValueObject();
    auto& runs = device.actionRuns[slot::gainCalibration];

    // 0 and false compare equal to the void an action reads, so only a write that
    // returns the value to void at once lets the same write run it again.
    const juce::var writes[] = { 0, 0, false, true, true, 1, 0.0 };
    int expected = 0;
    for (const auto& w : writes)
    {
        v = w;
        EXPECT_EQ (runs, ++expected) << w.toString();
        EXPECT_TRUE (v.getValue().isVoid());
    }

    root->pull();
    v = juce::var();
    EXPECT_EQ (runs, expected);
}

TEST_F (DeviceTreeFixture, ForcedRewriteNeverRunsAnAction)
{
    auto* action = property (*root, { ids::Main, ids::Input1, ids::StartGainCalibration });
    action->forceWrite();
    EXPECT_EQ (device.actionRuns[slot::gainCalibration], 0);
}

TEST_F (DeviceTreeFixture, PropertyOwnsItsParameterAndReadsThroughIt)
{
    auto* loop = property (*root, { ids::Main, ids::Loopback, ids::Source });
    device.device[slot::loopSource] = 0xFF;
    root->pull();
    EXPECT_EQ (static_cast<int> (loop->getValueObject().getValue()), -1);
    EXPECT_FALSE (loop->getParameter().isReadOnly());
    EXPECT_EQ (loop->getNameText(), "Source");
}

TEST_F (DeviceTreeFixture, TreeViewItemsShowNamesAndEditingTheValueWritesTheDevice)
{
    auto group = root->getSubItem (0)->createItemComponent();
    auto* groupLabel = dynamic_cast<juce::Label*> (group.get());
    ASSERT_NE (groupLabel, nullptr);
    EXPECT_EQ (groupLabel->getText(), "Input1");
    EXPECT_FALSE (groupLabel->isEditable());

    auto* attack = property (*root, { ids::Main, ids::Input1, ids::Compressor, ids::Attack });
    auto item = attack->createItemComponent();
    ASSERT_EQ (item->getNumChildComponents(), 2);
    auto* valueLabel = dynamic_cast<juce::Label*> (item->getChildComponent (1));
    ASSERT_NE (valueLabel, nullptr);
    EXPECT_TRUE (valueLabel->isEditableOnSingleClick());
    valueLabel->setText ("42", juce::sendNotification);
    EXPECT_EQ (device.desired[slot::compAttack], 42);

    auto* clip = property (*root, { ids::Main, ids::Input1, ids::Clipping });
    auto roItem = clip->createItemComponent();
    EXPECT_FALSE (dynamic_cast<juce::Label*> (roItem->getChildComponent (1))->isEditable());
}

TEST (DeviceTreeView, DetachesItsRootBeforeGoing)
{
    FakeDevice d;
    auto root = buildTestTree (d);
    {
        tree::Tree view;
        view.setRootItem (root.get());
        root->setOpen (true);
    }
    EXPECT_EQ (root->getOwnerView(), nullptr);
}
