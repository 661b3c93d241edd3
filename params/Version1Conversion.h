#pragma once

#include "params/IdentityPath.h"

#include <juce_core/juce_core.h>

#include <map>

// Conversion of version-1 preset files, whose keys differ from the device-tree
// identifiers, into the current shape.
namespace varsel::preset
{

// Orders identifiers by their text.
struct IdentifierTextLess
{
    bool operator() (const juce::Identifier& a, const juce::Identifier& b) const noexcept
    {
        return a.toString().compare (b.toString()) < 0;
    }
};

using Version1KeyTable = std::map<juce::Identifier, ref::IdentityPath, IdentifierTextLess>;

// The version-1 key table (built on first use).
const Version1KeyTable& version1Keys();

// The object to apply: converted when it has no "presetVersion" or version 1.
juce::DynamicObject::Ptr upgradePreset (juce::DynamicObject::Ptr object, const ref::IdentityPath& scopePath);

// A new object converted from a version-1 object.
juce::DynamicObject::Ptr convertVersion1 (const juce::DynamicObject& source, const ref::IdentityPath& scopePath);

// Converts every member of `source` into `destination`.
void convertVersion1Object (const juce::DynamicObject& source, juce::DynamicObject& destination,
                            const juce::Identifier& scopeWord);

// Places a value at a path in the destination, creating objects on the way. A
// member on the way that is not an object is replaced by one.
void convertVersion1Value (juce::DynamicObject& destination, ref::IdentityPath path, const juce::var& value);

} // namespace varsel::preset
