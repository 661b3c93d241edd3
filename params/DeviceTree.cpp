#include "params/DeviceTree.h"

#include <algorithm>
#include <iterator>

namespace varsel::component
{

// Notes any change of a value, or of the shape, of the root's tree or a tree below it.
struct DeviceTree::ChangeWatch final : juce::ValueTree::Listener
{
    explicit ChangeWatch (juce::ValueTree t) : tree (std::move (t)) { tree.addListener (this); }
    ~ChangeWatch() override { tree.removeListener (this); }

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { changed = true; }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { changed = true; }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { changed = true; }

    juce::ValueTree tree;
    bool changed = true;
};

DeviceTree::DeviceTree() : pending (std::make_unique<std::vector<PendingAssignment>>())
{
    pending->reserve (1000);
}

DeviceTree::~DeviceTree() = default;

void DeviceTree::setRoot (std::unique_ptr<tree::Group> newRoot)
{
    watch.reset();
    pulledState.clear();
    auto old = std::move (root);
    root = std::move (newRoot);
    if (root != nullptr)
        watch = std::make_unique<ChangeWatch> (root->getTree());
}

void DeviceTree::pullIfChanged (std::vector<std::uint8_t>& deviceState)
{
    if (root == nullptr)
        return;
    if (! watch->changed && deviceState == pulledState)
        return;
    root->pull();
    // What the pull itself showed is what the device holds: not a change to pull again for.
    watch->changed = false;
    pulledState.swap (deviceState);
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
