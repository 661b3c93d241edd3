#pragma once

#include "params/DeviceValue.h"
#include "params/PropertyInterface.h"
#include "params/TreeItem.h"

#include <memory>

namespace varsel::tree
{

// One device parameter in the tree: its user-interface value shares the group's
// value-tree property, and edits of that value are written to the device.
class Property : public Item,
                 private juce::Value::Listener,
                 public ValuePuller,
                 public ref::PropertyInterface
{
public:
    // Binds to the property `id` of the group's tree and takes the parameter.
    Property (juce::ValueTree& groupTree, const juce::Identifier& id, std::unique_ptr<dev::ValueInterface> parameter);
    ~Property() override;

    bool mightContainSubItems() override { return false; }
    std::unique_ptr<juce::Component> createItemComponent() override;
    juce::String getUniqueName() const override { return identifier.toString(); }

    juce::Identifier getName() const override { return identifier; }
    Item* find (const PathView& path, std::size_t index) override;
    juce::String getNameText() const override { return identifier.toString(); }

    void pull() override;
    juce::Value& getValueObject() override { return value; }

    // The device parameter (owned).
    dev::ValueInterface& getParameter() const noexcept { return *parameter; }

    // True when the parameter is an action (a command without a value).
    bool isAction() const noexcept;

    // Writes the current user-interface value to the parameter even when the
    // device copy already reads the same (used where another setter may have
    // changed this field in the desired copy). Nothing for a read-only
    // parameter, and never for an action: a rewrite must not send commands.
    void forceWrite();

private:
    void valueChanged (juce::Value& changed) override;

    juce::Identifier identifier;
    // The group's tree, read directly by the pull (the value object reads the same property).
    juce::ValueTree groupTree;
    juce::Value value;
    std::unique_ptr<dev::ValueInterface> parameter;
    // The device value the last pull saw, and whether the shown value has stayed as that
    // pull left it.
    juce::var pulled;
    bool shownIsPulled = false;
};

} // namespace varsel::tree
