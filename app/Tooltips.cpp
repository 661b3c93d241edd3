#include "Tooltips.h"

#include "AppSettings.h"

namespace varsel::tooltips
{

TooltipRange idRange (const TooltipRange& base, std::uint32_t a, std::uint32_t b)
{
    return { base.first + a, base.first + b, base.table };
}

TooltipRange singleId (const TooltipRange& base, std::uint32_t k)
{
    return { base.first + k, base.first + k + 1, base.table };
}

juce::File getTooltipsFolder()
{
    const auto folder = AppSettings::getSettingsFolder();
    return folder == juce::File() ? juce::File() : folder.getChildFile ("Tooltips");
}

void loadTooltips (TooltipTable& table, const juce::String& language, const juce::String& fallbackLanguage)
{
    table.texts.clear();

    const auto folder = getTooltipsFolder();
    if (folder == juce::File())
        return;
    auto file = folder.getChildFile ("tooltips_" + language + ".txt");
    if (! file.existsAsFile())
    {
        file = folder.getChildFile ("tooltips_" + fallbackLanguage + ".txt");
        if (! file.existsAsFile())
            return;
    }
    parseTooltipFile (table, file);
}

void parseTooltipFile (TooltipTable& table, const juce::File& file)
{
    parseTooltipText (table, file.loadFileAsString());
}

void parseTooltipText (TooltipTable& table, const juce::String& text)
{
    const int length = text.length();
    int p = 0;
    while (p < length)
    {
        const int e = text.indexOfChar (p, '=');
        if (e < 0 || e <= p + 1)
            return;

        const auto key = text.substring (p, e).trim();
        if (text.indexOfChar (e + 1, '"') != e + 1)
            return;

        const int c = text.indexOfChar (e + 2, '"');
        // An unterminated text ends the file; it must never restart the scan.
        if (c < 0)
            return;

        table.texts[(std::uint32_t) key.getIntValue()] = text.substring (e + 2, c);
        p = c + 1;
    }
}

juce::String lookupTooltip (const TooltipTable& table, std::uint32_t id)
{
    if (! settings::getBoolValue ({ table.settingsPrefix }, "showTooltips", true))
        return {};

    const auto it = table.texts.find (id);
    return it != table.texts.end() ? it->second : juce::String();
}

juce::String getTooltipText (const TooltipRange& range)
{
    if (range.table == nullptr || range.first == 0)
        return {};
    return lookupTooltip (*range.table, range.first);
}

TooltipDisplayComponent* findTooltipDisplay (juce::Component* component)
{
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
        if (auto* display = dynamic_cast<TooltipDisplayComponent*> (c))
            return display;
    return nullptr;
}

void TooltipDisplayComponent::showFor (juce::Component* component, const TooltipRange& range)
{
    if (! range.isSingle() || component == nullptr)
        return;

    const auto text = getTooltipText (range);
    if (text.isEmpty())
        return;

    if (auto* display = findTooltipDisplay (component))
        display->displayTooltip (text);
}

void TooltipDisplayComponent::hideFor (juce::Component* component, const TooltipRange& range)
{
    if (! range.isSingle() || component == nullptr)
        return;

    if (auto* display = findTooltipDisplay (component))
        display->displayTooltip ({});
}

} // namespace varsel::tooltips
