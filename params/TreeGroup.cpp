#include "params/TreeGroup.h"

#include "params/TreeProperty.h"

namespace varsel::tree
{

juce::Colour ownColour (const juce::TreeViewItem& item, int n, juce::Colour fallback)
{
    auto* view = item.getOwnerView();
    auto& lookAndFeel = view != nullptr ? view->getLookAndFeel() : juce::LookAndFeel::getDefaultLookAndFeel();
    const int id = firstOwnColourId + n;
    return lookAndFeel.isColourSpecified (id) ? lookAndFeel.findColour (id) : fallback;
}

Group::Group (const juce::Identifier& type, std::vector<dev::ValueEntry>&& values, const std::vector<Group*>& children)
    : tree (type)
{
    items.reserve (values.size() + children.size());
    properties.reserve (values.size());
    childGroups.reserve (children.size());

    for (auto& entry : values)
    {
        tree.setProperty (entry.name, entry.value->get(), nullptr);
        auto* p = new Property (tree, entry.name, std::move (entry.value));
        addSubItem (p);
        items.push_back (p);
        properties.push_back (p);
    }

    for (auto* child : children)
    {
        tree.appendChild (child->getTree(), nullptr);
        addSubItem (child);
        items.push_back (child);
        childGroups.push_back (child);
    }

    tree.addListener (this);
}

Group::~Group()
{
    tree.removeListener (this);
    // The base deletes the sub-items; the typed views must not outlive them.
    items.clear();
    properties.clear();
    childGroups.clear();
    clearSubItems();
}

std::unique_ptr<juce::Component> Group::createItemComponent()
{
    auto label = std::make_unique<juce::Label> (juce::String(), tree.getType().toString());
    label->setFont (juce::Font (12.0f));
    label->setJustificationType (juce::Justification::centredLeft);
    label->setEditable (false);
    label->setMinimumHorizontalScale (1.0f);
    label->setColour (juce::Label::textColourId, ownColour (*this, 5, juce::Colours::black));
    label->setColour (juce::Label::backgroundColourId, ownColour (*this, 0, juce::Colours::transparentBlack));
    return label;
}

Item* Group::find (const PathView& path, std::size_t index)
{
    if (index >= path.size() || path[index] != tree.getType())
        return nullptr;
    if (index + 1 == path.size())
        return this;
    for (auto* item : items)
        if (auto* found = item->find (path, index + 1))
            return found;
    return nullptr;
}

void Group::pull()
{
    for (auto* p : properties)
        p->pull();
    for (auto* g : childGroups)
        g->pull();
}

Property* Group::findProperty (const juce::Identifier& id) const noexcept
{
    for (auto* p : properties)
        if (p->getName() == id)
            return p;
    return nullptr;
}

Group* Group::findChildGroup (const juce::Identifier& id) const noexcept
{
    for (auto* g : childGroups)
        if (g->getName() == id)
            return g;
    return nullptr;
}

void Group::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    if (getOwnerView() != nullptr && areAllParentsOpen())
        repaintItem();
}

} // namespace varsel::tree
