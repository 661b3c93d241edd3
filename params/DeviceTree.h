#pragma once

#include "params/TreeGroup.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>
#include <cstdint>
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
    ~DeviceTree();

    DeviceTree (const DeviceTree&) = delete;
    DeviceTree& operator= (const DeviceTree&) = delete;

    // Installs a new root; the previous one is deleted afterwards.
    void setRoot (std::unique_ptr<tree::Group> newRoot);

    // Pulls the device values into the tree, unless nothing they could differ by has changed
    // since the last pull: neither `deviceState` (every byte the tree's values read from the
    // device, as the model's tree builder collects it) nor any value shown in the tree.
    // Takes the state's contents (the vector is left with the previous ones).
    void pullIfChanged (std::vector<std::uint8_t>& deviceState);

    // Applies and removes at most ten assignments from the front of the queue.
    void applyPendingAssignments (std::vector<PendingAssignment>& queue);

    // Appends an assignment to the queue.
    void enqueue (PendingAssignment assignment);

    bool busy = false;
    std::unique_ptr<tree::Group> root;
    std::unique_ptr<std::vector<PendingAssignment>> pending;

private:
    struct ChangeWatch;
    std::unique_ptr<ChangeWatch> watch;
    std::vector<std::uint8_t> pulledState;
};

} // namespace varsel::component
