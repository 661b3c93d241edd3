// A translation file as the program reads it: its text, then the table made of it.

#include <app/Translations.h>

#include <spdlog/spdlog.h>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // Every damaged line is reported; millions of reports would only slow the run.
    static const bool quiet = [] {
        spdlog::set_level (spdlog::level::off);
        return true;
    }();
    (void) quiet;

    // Read as a file is read: through a stream into a buffer of its own.
    juce::MemoryInputStream in (data, size, false);
    const auto strings = varsel::loadTranslations (in.readEntireStreamAsString());
    if (strings == nullptr)
        __builtin_trap();

    const auto& pairs = strings->getMappings();
    for (const auto& key : pairs.getAllKeys())
        (void) strings->translate (key);
    for (const char* text : { "Quit", "Show mixer panel", "No VARSEL device connected!" })
        (void) strings->translate (text);
    (void) strings->getLanguageName();
    (void) strings->getCountryCodes();
    return 0;
}
