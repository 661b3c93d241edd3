#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <vector>

namespace varsel::tree
{

// An identifier path as the tree looks it up.
using PathView = std::vector<juce::Identifier>;

// A node of the device tree: a group or a property. Also a tree-view item, so a
// tree view can show the whole device tree for inspection.
class Item : public juce::TreeViewItem
{
public:
    // The item's identifier.
    virtual juce::Identifier getName() const = 0;
    // The item at path[index..] below and including this one, or null.
    virtual Item* find (const PathView& path, std::size_t index) = 0;
    // The identifier as text.
    virtual juce::String getNameText() const = 0;
};

// First of the look-and-feel's own colour identifiers; tree items use some of
// that range by their number counted from here.
inline constexpr int firstOwnColourId = 0x5a170000;

// The colour of own colour number n from the look-and-feel of the item's tree
// view (else the desktop default), or `fallback` when it defines none.
juce::Colour ownColour (const juce::TreeViewItem& item, int n, juce::Colour fallback);

// Something that copies device values into user-interface values.
class ValuePuller
{
public:
    virtual ~ValuePuller() = default;
    virtual void pull() = 0;
};

} // namespace varsel::tree
