#include "params/DeviceTree.h"

#include <algorithm>
#include <iterator>

namespace varsel::component
{

DeviceTree::DeviceTree() : pending (std::make_unique<std::vector<PendingAssignment>>())
{
    pending->reserve (1000);
}

void DeviceTree::setRoot (std::unique_ptr<tree::Group> newRoot)
{
    auto old = std::move (root);
    root = std::move (newRoot);
}

void DeviceTree::applyPendingAssignments (std::vector<PendingAssignment>& queue)
{
    const auto n = static_cast<std::ptrdiff_t> (std::min (queue.size(), maxAssignmentsPerTick));
    if (n == 0)
        return;
    // Taken off the queue first: a listener may append to it, and a setter that
    // throws must not make the same entries run again on the next tick.
    std::vector<PendingAssignment> batch (std::make_move_iterator (queue.begin()),
                                          std::make_move_iterator (queue.begin() + n));
    queue.erase (queue.begin(), queue.begin() + n);
    // The busy flag is up exactly while the batch is applied, even when a setter throws.
    const juce::ScopedValueSetter<bool> applying (busy, true);
    for (auto& a : batch)
        if (a.target.isValid())
            a.target.setProperty (a.property, a.value, nullptr);
}

void DeviceTree::enqueue (PendingAssignment assignment)
{
    pending->push_back (std::move (assignment));
}

} // namespace varsel::component
