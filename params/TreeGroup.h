#pragma once

#include "params/DeviceValue.h"
#include "params/TreeItem.h"

#include <vector>

namespace varsel::tree
{

class Property;

// A group of device parameters and child groups. Its value tree holds the
// user-interface value of each parameter and the trees of its child groups.
class Group : public Item,
              private juce::ValueTree::Listener,
              public ValuePuller
{
public:
    // Takes the parameters out of `values` and ownership of every child group.
    Group (const juce::Identifier& type, std::vector<dev::ValueEntry>&& values, const std::vector<Group*>& children);
    ~Group() override;

    bool mightContainSubItems() override { return true; }
    juce::String getUniqueName() const override { return tree.getType().toString(); }
    std::unique_ptr<juce::Component> createItemComponent() override;
    juce::var getDragSourceDescription() override { return tree.getType().toString(); }

    juce::Identifier getName() const override { return tree.getType(); }
    Item* find (const PathView& path, std::size_t index) override;
    juce::String getNameText() const override { return tree.getType().toString(); }

    void pull() override;

    // The group's value tree.
    juce::ValueTree& getTree() noexcept { return tree; }

    // Sub-items in order: the properties first, then the child groups.
    const std::vector<Item*>& getItems() const noexcept { return items; }
    const std::vector<Property*>& getProperties() const noexcept { return properties; }
    const std::vector<Group*>& getChildGroups() const noexcept { return childGroups; }

    // The first property or child group with this identifier, or null.
    Property* findProperty (const juce::Identifier& id) const noexcept;
    Group* findChildGroup (const juce::Identifier& id) const noexcept;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    juce::ValueTree tree;
    // Typed views of the sub-items (owned by the tree-view item base).
    std::vector<Item*> items;
    std::vector<Property*> properties;
    std::vector<Group*> childGroups;
};

} // namespace varsel::tree
