#pragma once

#include <app/Tooltips.h>
#include <params/Identity.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace varsel::component
{

// A label whose text shows a device-tree property and whose visibility may follow a
// boolean property.
class Label : public juce::Label, public ref::ListeningPropertyBinder
{
public:
    Label (std::vector<ref::IdentityPath> paths, const juce::String& componentName, const juce::String& text,
           juce::Justification justification, const juce::Font& font);
    ~Label() override;

    // Makes the label visible while the bool at the path is true.
    void bindVisibility (ref::IdentityPath path);

    void bind (ref::PropertyInterface* property, std::size_t slot) override;
    void bindingsComplete() override;
    void valueChanged (juce::Value& value) override;

    // Called once when binding has finished.
    std::function<void()> bindingsCompleteCallback;
    int visibilityIndex = -1;
    bool visibilityInverted = false;

protected:
    juce::TextEditor* createEditorComponent() override;
};

// A label with a help text.
class LabelWithTooltip : public Label
{
public:
    LabelWithTooltip (tooltips::TooltipRange tooltip, std::vector<ref::IdentityPath> paths,
                      const juce::String& componentName, const juce::String& text, juce::Justification justification,
                      const juce::Font& font);
    ~LabelWithTooltip() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    tooltips::TooltipRange tooltip;
};

// A row of a name and an editable value.
class LabelAndEdit : public juce::Component
{
public:
    explicit LabelAndEdit (const juce::String& name);
    ~LabelAndEdit() override;

    void resized() override;

    juce::Label nameLabel;
    juce::Label valueLabel;
};

} // namespace varsel::component
