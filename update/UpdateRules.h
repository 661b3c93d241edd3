#pragma once

#include "update/Update.h"

#include "params/JsonLimits.h"

#include <juce_core/juce_core.h>

namespace varsel::update
{

// The operating-system name of the User-Agent line: the eight Windows versions by name,
// "Unknown OS" for every other system.
juce::String operatingSystemName (juce::SystemStats::OperatingSystemType type);

// What a query answer may be: at most 64 KiB, nested at most 8 levels.
inline constexpr json::Limits answerJsonLimits { 64 * 1024, 8 };

// Takes a query answer: only a success status and a body that parses to a JSON object
// whose properties "ID", "MD5" and "version" each hold a text or a 32-bit integer count.
// `answer` is cleared first and filled only when the answer counts.
bool acceptAnswer (int status, const juce::String& body, UpdateQueryResult& answer);

// True when `address` lies on the update site: same scheme, host and port as `root` and
// a path that begins with the root's path, with no user part, no dot segments and no
// characters that could make the two be read differently.
bool isOnUpdateSite (const juce::String& address, const juce::String& root);

// The file address in a download answer: the first single-quoted piece that holds the
// root's text, and only when it lies on the update site. Empty otherwise, and for an answer
// that is not valid UTF-8.
juce::String findFileAddress (const juce::String& answer, const juce::String& root);

// True when the file's MD5 matches `expected` (hexadecimal, case ignored).
bool fileMatchesMd5 (const juce::File& file, const juce::String& expected);
bool bytesMatchMd5 (const juce::MemoryBlock& bytes, const juce::String& expected);

} // namespace varsel::update
