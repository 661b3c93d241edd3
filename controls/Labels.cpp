#include "Labels.h"

#include "BoundValue.h"

#include <app/Fonts.h>
#include <app/ZTLookAndFeel.h>

namespace varsel::component
{

Label::Label (std::vector<ref::IdentityPath> paths, const juce::String& componentName, const juce::String& text,
              juce::Justification justification, const juce::Font& font)
    : juce::Label (componentName, text), ref::ListeningPropertyBinder (std::move (paths))
{
    setJustificationType (justification);
    setFont (font);
    setColour (juce::Label::textColourId, findColour (ZTLookAndFeel::textColourId));
}

Label::~Label() = default;

void Label::bindVisibility (ref::IdentityPath path)
{
    visibilityIndex = appendSlot (*this, std::move (path));
    visibilityInverted = false;
}

void Label::bind (ref::PropertyInterface* property, std::size_t slot)
{
    if (slot == 0 && property != nullptr)
        getTextValue().referTo (property->getValueObject());
    ref::ListeningPropertyBinder::bind (property, slot);
}

void Label::bindingsComplete()
{
    if (bindingsCompleteCallback)
        bindingsCompleteCallback();
}

void Label::valueChanged (juce::Value& value)
{
    // The framework label listens to its own text value through the same override.
    if (value.refersToSameSourceAs (getTextValue()))
        juce::Label::valueChanged (value);

    const int index = ref::Registry::indexOf (*this, value);
    if (index >= 0 && index == visibilityIndex)
    {
        const bool b = (bool) value.getValue();
        setVisible (visibilityInverted ? ! b : b);
    }
}

juce::TextEditor* Label::createEditorComponent()
{
    auto* editor = juce::Label::createEditorComponent();
    editor->setJustification (getJustificationType());
    editor->setBorder ({});
    editor->setIndents (0, 0);
    editor->setColour (juce::TextEditor::textColourId, findColour (juce::Label::textColourId));
    editor->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    return editor;
}

LabelWithTooltip::LabelWithTooltip (tooltips::TooltipRange range, std::vector<ref::IdentityPath> paths,
                                    const juce::String& componentName, const juce::String& text,
                                    juce::Justification justification, const juce::Font& font)
    : Label (std::move (paths), componentName, text, justification, font), tooltip (range)
{
}

LabelWithTooltip::~LabelWithTooltip() = default;

void LabelWithTooltip::mouseEnter (const juce::MouseEvent& e)
{
    tooltips::TooltipDisplayComponent::showFor (this, tooltip);
    Label::mouseEnter (e);
}

void LabelWithTooltip::mouseExit (const juce::MouseEvent& e)
{
    tooltips::TooltipDisplayComponent::hideFor (this, tooltip);
    Label::mouseExit (e);
}

LabelAndEdit::LabelAndEdit (const juce::String& name)
{
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (valueLabel);

    nameLabel.setFont (makeFont (15.0f));
    nameLabel.setJustificationType (juce::Justification::left);
    nameLabel.setEditable (false);
    nameLabel.setMinimumHorizontalScale (1.0f);
    nameLabel.setColour (juce::TextEditor::textColourId, findColour (ZTLookAndFeel::secondaryTextColourId));
    nameLabel.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    nameLabel.setText (name, juce::dontSendNotification);

    valueLabel.setFont (makeFont (15.0f));
    valueLabel.setJustificationType (juce::Justification::left);
    valueLabel.setEditable (true, false, false);
    valueLabel.setWantsKeyboardFocus (true);
    valueLabel.setColour (juce::TextEditor::textColourId, findColour (ZTLookAndFeel::textColourId));
    valueLabel.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    valueLabel.setMinimumHorizontalScale (1.0f);
}

LabelAndEdit::~LabelAndEdit() = default;

void LabelAndEdit::resized()
{
    nameLabel.setBoundsRelative (0.0f, 0.0f, 0.5f, 1.0f);
    valueLabel.setBoundsRelative (0.5f, 0.0f, 0.5f, 1.0f);
}

} // namespace varsel::component
