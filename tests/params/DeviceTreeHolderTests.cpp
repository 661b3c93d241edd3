#include "TestDevice.h"

#include <gtest/gtest.h>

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
