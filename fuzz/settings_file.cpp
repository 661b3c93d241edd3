// The settings file as the program reads it: the strict check, and for a file that
// passes it the framework's reading of a properties file.

#include <app/AppSettings.h>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (! varsel::AppSettings::isSoundSettingsText (data, size))
        return 0;

    // What the properties file does with a file it opens.
    juce::MemoryInputStream in (data, size, false);
    juce::XmlDocument parser (in.readEntireStreamAsString());
    if (auto doc = parser.getDocumentElementIfTagMatches ("PROPERTIES"))
    {
        for (auto* e : doc->getChildWithTagNameIterator ("VALUE"))
        {
            const auto name = e->getStringAttribute ("name");
            if (name.isEmpty())
                continue;
            if (auto* child = e->getFirstChildElement())
                (void) child->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
            else
                (void) e->getStringAttribute ("val");
        }
    }
    return 0;
}
