#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// Limits every JSON text from outside is held to before the framework's parser sees it:
// that parser recurses once per nesting level without a bound and gathers integer digits
// in a signed 64-bit value without checking for overflow.
namespace varsel::json
{

struct Limits
{
    // Largest text in bytes (UTF-8).
    std::size_t maxBytes = 0;
    // Deepest nesting of arrays and objects.
    int maxDepth = 0;
};

// Far above any preset the program writes (a whole device is a few tens of kilobytes,
// five levels deep).
inline constexpr Limits presetLimits { 1024 * 1024, 32 };

enum class LimitError
{
    none,
    tooLarge,
    tooDeep,
    numberOutOfRange,   // a digit run beyond 2^63 - 1, or an exponent beyond 300
    notUtf8,            // the framework would read stray or overlong bytes as other characters
};

// Whether the bytes are valid UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing beyond U+10FFFF. The framework's strings keep such bytes as they came
// and decode them inconsistently (a stray 0xa7 reads as a quote), so text from outside is
// checked before the framework works on it.
bool isValidUtf8 (const char* text, std::size_t size);
// The same over a string's stored bytes up to its terminating zero (the framework's own byte
// count decodes them first, and a stray 0x80 counts as the end).
bool isValidUtf8 (const juce::String& text);

// Checks a UTF-8 text against the limits without parsing it. The text must be valid UTF-8:
// the framework decodes a stray continuation byte or an overlong sequence to an ASCII
// character ("\xb9" as '9', "\xc1\x9b" as '['), which would slip past the checks. Strings
// (in double or single quotes, with backslash escapes) are skipped as the framework's parser
// reads them.
LimitError checkLimits (const char* utf8, std::size_t size, const Limits& limits);
LimitError checkLimits (const juce::String& text, const Limits& limits);

// The framework's JSON parse, run only on a text within the limits; a failed result
// (and a void `result`) otherwise.
juce::Result parseWithinLimits (const juce::String& text, juce::var& result, const Limits& limits);

} // namespace varsel::json
