#pragma once

#include "params/TreeGroup.h"

#include <juce_core/juce_core.h>

#include <vector>

// The preset file format: payloads built from and applied to device-tree groups.
namespace varsel::preset
{

// True when the value holds a JSON object (an array is not one).
bool isJsonObject (const juce::var& value);

// The members of an object; the framework only offers them through a non-const call.
const juce::NamedValueSet& membersOf (const juce::DynamicObject& object);

// The writable values of a group, nested by child group, leaving out the
// excluded identifiers at every depth.
juce::DynamicObject::Ptr buildPayload (const tree::Group& group, const std::vector<juce::Identifier>& excluded);

// Applies a payload to a group's value tree, fitting each value to the type of
// the property it replaces; members that fit nothing are skipped.
void varToGroup (juce::ValueTree tree, const juce::DynamicObject& payload);

// Applies a payload to a group: the value tree as varToGroup does, then every
// applied value is written once more to its parameter in payload order, so a
// setter that also changes another field cannot leave the device differing
// from the preset.
void applyPayload (tree::Group& group, const juce::DynamicObject& payload);

// The object as a multi-line JSON document; numbers keep enough digits to read
// back exactly.
juce::String toJsonString (const juce::DynamicObject::Ptr& object);

// The object a JSON text holds, or null when the text is not a JSON object or is
// beyond the preset limits (size, nesting, numbers).
juce::DynamicObject::Ptr parseJson (const juce::String& text);

// Writes the text as UTF-8 (no BOM) through a 16384-byte buffer; true when the
// stream reports no error after flushing.
bool writeTextToFile (const juce::File& file, const juce::String& text);

} // namespace varsel::preset
