#include "TestDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

using namespace varsel;
using namespace zt_test;
namespace ids = varsel::ids;

namespace
{

struct DeletionFlag : tree::Group
{
    DeletionFlag (bool& f) : tree::Group (ids::Main, {}, {}), flag (f) {}
    ~DeletionFlag() override { flag = true; }
    bool& flag;
};

} // namespace

TEST (DeviceTreeHolder, StartsEmptyWithRoomForAThousandAssignments)
{
    component::DeviceTree holder;
    EXPECT_FALSE (holder.busy);
    EXPECT_EQ (holder.root, nullptr);
    ASSERT_NE (holder.pending, nullptr);
    EXPECT_TRUE (holder.pending->empty());
    EXPECT_GE (holder.pending->capacity(), 1000u);
}

TEST (DeviceTreeHolder, AppliesAtMostTenAssignmentsPerTickInQueueOrder)
{
    FakeDevice device;
    component::DeviceTree holder;
    holder.setRoot (buildTestTree (device));
    auto input = holder.root->getTree().getChildWithName (ids::Input1);
    auto compressor = input.getChildWithName (ids::Compressor);

    // 25 writes of the attack time; the value written last in each tick tells
    // how far the queue got, and the order within the queue.
    for (int i = 1; i <= 25; ++i)
        holder.enqueue ({ compressor, ids::Attack, i });

    const struct
    {
        std::size_t left;
        int attack;
    } ticks[] = { { 15, 10 }, { 5, 20 }, { 0, 25 } };
    for (const auto& t : ticks)
    {
        holder.applyPendingAssignments (*holder.pending);
        EXPECT_EQ (holder.pending->size(), t.left);
        EXPECT_EQ (device.desired[slot::compAttack], t.attack);
    }
    holder.applyPendingAssignments (*holder.pending);
    EXPECT_TRUE (holder.pending->empty());
}

TEST (DeviceTreeHolder, EqualValueWritesNothingAndUnknownNameWritesNoParameter)
{
    FakeDevice device;
    component::DeviceTree holder;
    holder.setRoot (buildTestTree (device));
    auto input = holder.root->getTree().getChildWithName (ids::Input1);

    device.desired[slot::phantom] = 42; // a set would overwrite it
    std::vector<component::PendingAssignment> queue {
        { input, ids::PhantomPower, false },          // same value, same type
        { input, juce::Identifier ("Unknown"), 5 },   // not a parameter
        { juce::ValueTree(), ids::PhantomPower, true }, // no target
    };
    holder.applyPendingAssignments (queue);
    EXPECT_TRUE (queue.empty());
    EXPECT_EQ (device.desired[slot::phantom], 42);
    EXPECT_EQ (static_cast<int> (input[juce::Identifier ("Unknown")]), 5);
}

TEST (DeviceTreeHolder, SetRootDeletesThePreviousTree)
{
    bool firstDeleted = false;
    component::DeviceTree holder;
    holder.setRoot (std::make_unique<DeletionFlag> (firstDeleted));
    bool secondDeleted = false;
    holder.setRoot (std::make_unique<DeletionFlag> (secondDeleted));
    EXPECT_TRUE (firstDeleted);
    EXPECT_FALSE (secondDeleted);
}

namespace
{

// Hears every property change of a value tree and reacts as the test asks.
struct ChangeHook : juce::ValueTree::Listener
{
    std::function<void (const juce::Identifier&)> react;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override { react (property); }
};

const juce::Identifier first ("First"), second ("Second"), queuedLater ("QueuedLater");

} // namespace

TEST (DeviceTreeHolder, AssignmentQueuedWhileTheQueueIsAppliedWaitsForTheNextTick)
{
    component::DeviceTree holder;
    juce::ValueTree target ("Target");
    std::vector<juce::String> heard;
    ChangeHook hook;
    hook.react = [&] (const juce::Identifier& property) {
        heard.push_back (property.toString());
        if (property == first)
            holder.enqueue ({ target, queuedLater, 1 });
    };
    target.addListener (&hook);

    holder.enqueue ({ target, first, 1 });
    holder.enqueue ({ target, second, 1 });
    holder.applyPendingAssignments (*holder.pending);
    EXPECT_EQ (heard, (std::vector<juce::String> { "First", "Second" }));
    ASSERT_EQ (holder.pending->size(), 1u);
    EXPECT_EQ (holder.pending->front().property, queuedLater);

    holder.applyPendingAssignments (*holder.pending);
    EXPECT_EQ (heard, (std::vector<juce::String> { "First", "Second", "QueuedLater" }));
    EXPECT_TRUE (holder.pending->empty());
    target.removeListener (&hook);
}

TEST (DeviceTreeHolder, BusyExactlyWhileTheBatchIsAppliedEvenWhenAWriteThrows)
{
    component::DeviceTree holder;
    juce::ValueTree target ("Target");
    std::vector<bool> busyWhileHeard;
    ChangeHook hook;
    hook.react = [&] (const juce::Identifier& property) {
        busyWhileHeard.push_back (holder.busy);
        if (property == second)
            throw std::runtime_error ("the device refused the write");
    };
    target.addListener (&hook);

    holder.enqueue ({ target, first, 1 });
    holder.applyPendingAssignments (*holder.pending);
    EXPECT_FALSE (holder.busy);
    holder.enqueue ({ target, second, 1 });
    EXPECT_THROW (holder.applyPendingAssignments (*holder.pending), std::runtime_error);
    EXPECT_FALSE (holder.busy);
    EXPECT_EQ (busyWhileHeard, (std::vector<bool> { true, true }));
    target.removeListener (&hook);
}

TEST (DeviceTreeHolder, WriteThatThrowsDoesNotRunTheSameAssignmentsAgain)
{
    component::DeviceTree holder;
    juce::ValueTree target ("Target");
    std::vector<juce::String> heard;
    ChangeHook hook;
    hook.react = [&] (const juce::Identifier& property) {
        heard.push_back (property.toString());
        if (property == first)
            throw std::runtime_error ("the device refused the write");
    };
    target.addListener (&hook);

    holder.enqueue ({ target, first, 1 });
    holder.enqueue ({ target, second, 1 });
    EXPECT_THROW (holder.applyPendingAssignments (*holder.pending), std::runtime_error);
    EXPECT_TRUE (holder.pending->empty());

    holder.applyPendingAssignments (*holder.pending);
    EXPECT_EQ (heard, (std::vector<juce::String> { "First" }));
    target.removeListener (&hook);
}

TEST (DeviceTreeHolder, PullsWhenTheDeviceStateOrTheTreeChangedAndOtherwiseNot)
{
    FakeDevice device;
    component::DeviceTree holder;
    holder.setRoot (buildTestTree (device));
    auto input = holder.root->getTree().getChildWithName (ids::Input1);
    const auto shownPhantom = [&input] { return static_cast<bool> (input[ids::PhantomPower]); };
    const auto shownClipping = [&input] { return static_cast<double> (input[ids::Clipping]); };
    std::vector<std::uint8_t> state { 1, 2, 3 };

    // The first call always pulls.
    device.device[slot::phantom] = 1;
    auto s = state;
    holder.pullIfChanged (s);
    EXPECT_TRUE (shownPhantom());

    // The same state and an untouched tree: the pull is left out, so a value the state does
    // not stand for is not read.
    device.device[slot::phantom] = 0;
    s = state;
    holder.pullIfChanged (s);
    EXPECT_TRUE (shownPhantom());

    // A changed state pulls.
    s = { 1, 2, 4 };
    holder.pullIfChanged (s);
    EXPECT_FALSE (shownPhantom());

    // An edit of the tree pulls even with the state unchanged: a read-only value edited by
    // the interface is put back to what the unit holds.
    device.device[slot::clipping] = -512;
    s = { 1, 2, 4 };
    holder.pullIfChanged (s); // same state: left out
    input.setProperty (ids::Clipping, 3.0, nullptr);
    s = { 1, 2, 4 };
    holder.pullIfChanged (s);
    EXPECT_EQ (shownClipping(), -2.0);

    // What the pull itself changed is not an edit: the next call with the same state is idle.
    device.device[slot::phantom] = 1;
    s = { 1, 2, 4 };
    holder.pullIfChanged (s);
    EXPECT_FALSE (shownPhantom());

    // A new root starts over with a pull, whatever state the old one saw last.
    holder.setRoot (buildTestTree (device));
    input = holder.root->getTree().getChildWithName (ids::Input1);
    ASSERT_TRUE (shownPhantom());
    device.device[slot::phantom] = 0;
    s = { 1, 2, 4 };
    holder.pullIfChanged (s);
    EXPECT_FALSE (shownPhantom());
}
