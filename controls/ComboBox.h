#pragma once

#include "controls/MultiRes.h"

#include <app/WidgetHooks.h>
#include <params/Identity.h>

#include <memory>
#include <vector>

namespace varsel::component
{

// One entry of a selector: the enumeration value, its text and an optional icon.
struct SelectorOption
{
    juce::uint32 value;
    juce::String text;
    std::shared_ptr<MultiRes> icon;
};

// A drop-down bound to one enumeration property: item id = option value + 1, and the
// value written is the selected id - 1.
class ComboBox : public juce::ComboBox, public ref::PropertyBinder, public IconComboBoxHooks
{
public:
    ComboBox (std::vector<ref::IdentityPath> paths, const std::vector<SelectorOption>& options);
    ~ComboBox() override;

    void bind (ref::PropertyInterface* property, std::size_t slot) override;
    // The user picked an item.
    virtual void selectionChanged();

    bool hasOptionIcons() const override { return hasIcons; }
    int getOptionIconWidth() const override { return iconWidth; }
    juce::Point<int> getOptionIconSize (int optionValue) const override;
    void drawOptionIcon (juce::Graphics&, int optionValue, float scale, juce::Rectangle<float> area) const override;

    // Follows the bound property's value.
    class Listener : public juce::Value::Listener
    {
    public:
        explicit Listener (ComboBox& owner) : owner (owner) {}
        void valueChanged (juce::Value& value) override;

    private:
        ComboBox& owner;
    };

    ref::PropertyInterface* boundProperty = nullptr;
    Listener valueListener { *this };
    bool updating = false;
    bool hasIcons = false;
    int iconWidth = 0;
    std::vector<SelectorOption> options;

protected:
    void showValue (const juce::var& value);
    const SelectorOption* findOption (int optionValue) const;
    // Adds an item for every option with a text, its id the option's value + 1.
    void addOptionItems();

private:
    // A handle on the bound value source, so the listener never outlives it.
    std::unique_ptr<juce::Value> listenedValue;
};

} // namespace varsel::component
