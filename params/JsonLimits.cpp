#include "params/JsonLimits.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace varsel::json
{
namespace
{

bool isDigit (char c)
{
    return c >= '0' && c <= '9';
}

constexpr std::uint64_t largestInteger = static_cast<std::uint64_t> (std::numeric_limits<std::int64_t>::max());
constexpr std::uint64_t largestExponent = 300;

// Whether the digit run [begin, end) stays at or below `largest`.
bool digitsWithin (const char* begin, const char* end, std::uint64_t largest)
{
    std::uint64_t value = 0;
    for (auto* p = begin; p != end; ++p)
    {
        const auto digit = static_cast<std::uint64_t> (*p - '0');
        if (value > (largest - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    return true;
}

} // namespace

bool isValidUtf8 (const char* text, std::size_t size)
{
    auto* p = reinterpret_cast<const unsigned char*> (text);
    auto* const end = p + size;
    while (p != end)
    {
        const unsigned char lead = *p++;
        if (lead < 0x80)
            continue;
        int extra = 0;
        unsigned char low = 0x80, high = 0xbf; // the range of the first continuation byte
        if (lead >= 0xc2 && lead <= 0xdf)
            extra = 1;
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            extra = 2;
            if (lead == 0xe0)
                low = 0xa0;
            else if (lead == 0xed)
                high = 0x9f;
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            extra = 3;
            if (lead == 0xf0)
                low = 0x90;
            else if (lead == 0xf4)
                high = 0x8f;
        }
        else
            return false;
        if (end - p < extra || *p < low || *p > high)
            return false;
        for (int i = 1; i < extra; ++i)
            if ((p[i] & 0xc0) != 0x80)
                return false;
        p += extra;
    }
    return true;
}

LimitError checkLimits (const char* utf8, std::size_t size, const Limits& limits)
{
    if (size > limits.maxBytes)
        return LimitError::tooLarge;
    if (! isValidUtf8 (utf8, size))
        return LimitError::notUtf8;

    int depth = 0;
    const char* const end = utf8 + size;
    for (const char* p = utf8; p != end;)
    {
        const char c = *p;
        if (c == '"' || c == '\'')
        {
            // A string ends at its own quote; a backslash takes the next character with it.
            for (++p; p != end && *p != c; ++p)
                if (*p == '\\' && p + 1 != end)
                    ++p;
            if (p != end)
                ++p;
            continue;
        }
        if (c == '[' || c == '{')
        {
            if (++depth > limits.maxDepth)
                return LimitError::tooDeep;
        }
        else if ((c == ']' || c == '}') && depth > 0)
        {
            --depth;
        }
        else if (c == '-')
        {
            // The framework takes whatever follows the sign (after blanks) as a digit.
            const char* next = p + 1;
            while (next != end && (*next == ' ' || (*next >= '\t' && *next <= '\r')))
                ++next;
            if (next == end || ! isDigit (*next))
                return LimitError::numberOutOfRange;
            p = next;
            continue;
        }
        else if (isDigit (c))
        {
            const char* runEnd = p;
            while (runEnd != end && isDigit (*runEnd))
                ++runEnd;
            // An exponent's digits follow "e", "e+" or "e-"; every other run is read as an integer.
            const char* before = p;
            if (before != utf8 && before[-1] == '+')
                --before;
            else if (before != utf8 && before[-1] == '-')
                --before;
            const bool exponent = before != utf8 && (before[-1] == 'e' || before[-1] == 'E');
            if (! digitsWithin (p, runEnd, exponent ? largestExponent : largestInteger))
                return LimitError::numberOutOfRange;
            p = runEnd;
            continue;
        }
        ++p;
    }
    return LimitError::none;
}

bool isValidUtf8 (const juce::String& text)
{
    const char* bytes = text.toRawUTF8();
    return isValidUtf8 (bytes, std::strlen (bytes));
}

LimitError checkLimits (const juce::String& text, const Limits& limits)
{
    // Every stored byte up to the terminating zero, as the parser will read them.
    const char* bytes = text.toRawUTF8();
    return checkLimits (bytes, std::strlen (bytes), limits);
}

juce::Result parseWithinLimits (const juce::String& text, juce::var& result, const Limits& limits)
{
    result = juce::var();
    switch (checkLimits (text, limits))
    {
        case LimitError::none:
            return juce::JSON::parse (text, result);
        case LimitError::tooLarge:
            return juce::Result::fail ("The JSON text is too large");
        case LimitError::tooDeep:
            return juce::Result::fail ("The JSON text is nested too deeply");
        case LimitError::numberOutOfRange:
            return juce::Result::fail ("The JSON text holds a number out of range");
        case LimitError::notUtf8:
            return juce::Result::fail ("The JSON text is not valid UTF-8");
    }
    return juce::Result::fail ("The JSON text is refused");
}

} // namespace varsel::json
