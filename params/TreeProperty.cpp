#include "params/TreeProperty.h"

namespace varsel::tree
{
namespace
{

// Name and editable value of a property, for a tree view.
class PropertyItemComponent final : public juce::Component
{
public:
    PropertyItemComponent (const juce::String& name, juce::Value& value, bool readOnly, juce::Colour background,
                           juce::Colour text)
    {
        const juce::Font font (12.0f);
        nameLabel.setText (name, juce::dontSendNotification);
        nameLabel.setFont (font);
        valueLabel.setFont (font);
        valueLabel.getTextValue().referTo (value);
        valueLabel.setEditable (! readOnly, false, false);
        valueLabel.setColour (juce::Label::backgroundColourId, background);
        valueLabel.setColour (juce::Label::textColourId, text);
        addAndMakeVisible (nameLabel);
        addAndMakeVisible (valueLabel);
    }

    void resized() override
    {
        auto r = getLocalBounds();
        nameLabel.setBounds (r.removeFromLeft (r.getWidth() / 2));
        valueLabel.setBounds (r);
    }

private:
    juce::Label nameLabel;
    juce::Label valueLabel;
};

} // namespace

Property::Property (juce::ValueTree& tree, const juce::Identifier& id, std::unique_ptr<dev::ValueInterface> p)
    : identifier (id), groupTree (tree), value (tree.getPropertyAsValue (id, nullptr, true)), parameter (std::move (p))
{
    value.addListener (this);
}

Property::~Property()
{
    value.removeListener (this);
}

std::unique_ptr<juce::Component> Property::createItemComponent()
{
    const bool readOnly = parameter->isReadOnly();
    return std::make_unique<PropertyItemComponent> (identifier.toString(), value, readOnly,
                                                    ownColour (*this, 2, juce::Colours::white),
                                                    ownColour (*this, readOnly ? 5 : 4,
                                                               readOnly ? juce::Colours::grey : juce::Colours::black));
}

Item* Property::find (const PathView& path, std::size_t index)
{
    if (index + 1 == path.size() && path[index] == identifier)
        return this;
    return nullptr;
}

void Property::pull()
{
    // Runs for every property on every tick. While the shown value is the one the last pull
    // left and the device still reads the same, there is nothing to look up.
    const juce::var d = parameter->get();
    if (shownIsPulled && d == pulled)
        return;
    if (const auto* shown = groupTree.getPropertyPointer (identifier); ! (shown != nullptr ? *shown == d : value.getValue() == d))
        value = d;
    pulled = d;
    shownIsPulled = true;
}

bool Property::isAction() const noexcept
{
    return dynamic_cast<const dev::Value<void>*> (parameter.get()) != nullptr;
}

void Property::forceWrite()
{
    if (parameter->isReadOnly() || isAction())
        return;
    parameter->set (value.getValue());
}

void Property::valueChanged (juce::Value& changed)
{
    // Any change of the shown value (an edit, a preset, another writer of the tree, the pull
    // itself) makes the next pull compare it with the device again.
    shownIsPulled = false;
    if (parameter->isReadOnly())
        return;
    const juce::var u = changed.getValue();
    if (isAction())
    {
        // Any write other than the void an action reads back runs it once. The
        // value then returns to void at once: 0 and false compare equal to void,
        // so the pull would never put it back, and the same write repeated would
        // not even notify.
        if (u.isVoid() || u.isUndefined())
            return;
        parameter->set (u);
        value = juce::var();
        return;
    }
    if (parameter->get() == u)
        return;
    parameter->set (u);
}

} // namespace varsel::tree
