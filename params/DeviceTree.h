#pragma once

#include "params/TreeGroup.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace varsel::component
{

// One deferred assignment of a value to a property of a group's value tree.
struct PendingAssignment
{
    juce::ValueTree target;
    juce::Identifier property;
    juce::var value;
};

// A model screen's device tree: the root group, the queue of deferred
// assignments and the busy flag set while values are applied in bulk.
struct DeviceTree
{
    // Most queued assignments applied per tick.
    static constexpr std::size_t maxAssignmentsPerTick = 10;

    DeviceTree();

    // Installs a new root; the previous one is deleted afterwards.
    void setRoot (std::unique_ptr<tree::Group> newRoot);

    // Applies and removes at most ten assignments from the front of the queue.
    void applyPendingAssignments (std::vector<PendingAssignment>& queue);

    // Appends an assignment to the queue.
    void enqueue (PendingAssignment assignment);

    bool busy = false;
    std::unique_ptr<tree::Group> root;
    std::unique_ptr<std::vector<PendingAssignment>> pending;
};

} // namespace varsel::component
