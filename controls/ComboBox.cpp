#include "ComboBox.h"

#include <app/ZTLookAndFeel.h>

namespace varsel::component
{

ComboBox::ComboBox (std::vector<ref::IdentityPath> paths, const std::vector<SelectorOption>& optionTable)
    : ref::PropertyBinder (std::move (paths)), options (optionTable)
{
    for (const auto& option : options)
        if (option.icon != nullptr && ! option.icon->isEmpty())
        {
            hasIcons = true;
            iconWidth = juce::jmax (iconWidth, option.icon->width);
        }
    addOptionItems();

    setColour (juce::ComboBox::backgroundColourId, findColour (ZTLookAndFeel::buttonColourId));
    setColour (juce::ComboBox::outlineColourId, findColour (ZTLookAndFeel::buttonColourId));
    setColour (juce::ComboBox::focusedOutlineColourId, findColour (ZTLookAndFeel::buttonColourId));
    setColour (juce::ComboBox::buttonColourId, findColour (ZTLookAndFeel::buttonColourId));
    setColour (juce::ComboBox::textColourId, findColour (ZTLookAndFeel::textColourId));
    setColour (juce::ComboBox::arrowColourId, findColour (ZTLookAndFeel::comboBoxArrowColourId));

    onChange = [this] { selectionChanged(); };
}

ComboBox::~ComboBox()
{
    if (listenedValue != nullptr)
        listenedValue->removeListener (&valueListener);
}

void ComboBox::bind (ref::PropertyInterface* property, std::size_t slot)
{
    if (slot != 0)
        return;

    if (listenedValue != nullptr)
        listenedValue->removeListener (&valueListener);
    listenedValue.reset();

    boundProperty = property;
    if (property == nullptr)
        return;

    listenedValue = std::make_unique<juce::Value> (property->getValueObject());
    listenedValue->addListener (&valueListener);
    showValue (listenedValue->getValue());
}

void ComboBox::showValue (const juce::var& value)
{
    if (updating)
        return;
    const juce::ScopedValueSetter<bool> guard (updating, true);
    setSelectedId ((int) value + 1, juce::dontSendNotification);
}

void ComboBox::Listener::valueChanged (juce::Value& value)
{
    owner.showValue (value.getValue());
}

void ComboBox::selectionChanged()
{
    // Id 0 means no item: writing -1 would hand the device a value no option stands for.
    if (boundProperty == nullptr || updating || getSelectedId() == 0)
        return;
    const juce::ScopedValueSetter<bool> guard (updating, true);
    boundProperty->getValueObject() = getSelectedId() - 1;
}

void ComboBox::addOptionItems()
{
    for (const auto& option : options)
        if (option.text.isNotEmpty() && option.value + 1 != 0)
            addItem (option.text, (int) (option.value + 1));
}

const SelectorOption* ComboBox::findOption (int optionValue) const
{
    for (const auto& option : options)
        if ((int) option.value == optionValue)
            return &option;
    return nullptr;
}

juce::Point<int> ComboBox::getOptionIconSize (int optionValue) const
{
    if (const auto* option = findOption (optionValue); option != nullptr && option->icon != nullptr)
        return { option->icon->width, option->icon->height };
    return {};
}

void ComboBox::drawOptionIcon (juce::Graphics& g, int optionValue, float scale, juce::Rectangle<float> area) const
{
    if (const auto* option = findOption (optionValue); option != nullptr && option->icon != nullptr)
        option->icon->draw (g, scale, area, doNotResize);
}

} // namespace varsel::component
