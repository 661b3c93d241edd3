#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace varsel::tree
{

// A tree view for inspecting a device tree; it detaches its root before it goes.
class Tree : public juce::TreeView
{
public:
    using juce::TreeView::TreeView;
    ~Tree() override { setRootItem (nullptr); }
};

} // namespace varsel::tree
