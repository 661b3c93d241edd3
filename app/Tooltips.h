#pragma once

#include "AppSettings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <map>

// Help texts shown in a line of the model screen, found by number.
namespace varsel::tooltips
{

// The help texts of one model screen.
struct TooltipTable
{
    std::map<std::uint32_t, juce::String> texts;
    juce::String settingsPrefix { settings::generalSection };
};

// The help-text ids a widget holds; only a single id {first, first + 1} shows a text.
struct TooltipRange
{
    std::uint32_t first = 0;
    std::uint32_t end = 0;
    const TooltipTable* table = nullptr;

    bool isSingle() const { return first != 0 && end - first == 1; }
    std::uint32_t firstId() const { return first; }

    static const TooltipRange none;
};

inline const TooltipRange TooltipRange::none {};

// The component that shows help texts (the model screens).
class TooltipDisplayComponent
{
public:
    // Shows the text; an empty text clears the line.
    virtual void displayTooltip (const juce::String& text) = 0;
    virtual ~TooltipDisplayComponent() = default;

    // Called by a widget the mouse enters: shows the range's text on the nearest display.
    static void showFor (juce::Component* component, const TooltipRange& range);
    // Called by a widget the mouse leaves: clears the nearest display.
    static void hideFor (juce::Component* component, const TooltipRange& range);
};

TooltipRange idRange (const TooltipRange& base, std::uint32_t a, std::uint32_t b);
TooltipRange singleId (const TooltipRange& base, std::uint32_t k);

// The folder of the help-text files.
juce::File getTooltipsFolder();
// Empties the table and reads "tooltips_<language>.txt", else the fallback language's file.
void loadTooltips (TooltipTable& table, const juce::String& language, const juce::String& fallbackLanguage);
// Adds the entries of a text ("id=\"text\"" one after another) to the table.
void parseTooltipText (TooltipTable& table, const juce::String& text);
void parseTooltipFile (TooltipTable& table, const juce::File& file);
// The text of the id; empty when help texts are switched off or the id has none.
juce::String lookupTooltip (const TooltipTable& table, std::uint32_t id);
juce::String getTooltipText (const TooltipRange& range);
TooltipDisplayComponent* findTooltipDisplay (juce::Component* component);

} // namespace varsel::tooltips
