#include "params/PresetFormat.h"

#include "params/JsonLimits.h"
#include "params/TreeProperty.h"

#include <algorithm>
#include <utility>
#include <optional>

namespace varsel::preset
{
namespace
{

bool isNumeric (const juce::var& v)
{
    return v.isInt() || v.isInt64() || v.isDouble() || v.isBool();
}

bool isExcluded (const juce::Identifier& id, const std::vector<juce::Identifier>& excluded)
{
    return std::find (excluded.begin(), excluded.end(), id) != excluded.end();
}

// A numeric value converted to the numeric type of `current`, limited to its range.
juce::var fitNumber (const juce::var& value, const juce::var& current)
{
    if (current.isInt())
        return dev::toIntSaturated (value);
    if (current.isInt64())
    {
        if (value.isDouble())
            return dev::saturate<juce::int64> (static_cast<double> (value));
        return static_cast<juce::int64> (value);
    }
    if (current.isDouble())
        return static_cast<double> (value);
    return static_cast<bool> (value);
}

// The value to store for a payload member, or nothing when it does not fit.
std::optional<juce::var> fitValue (const juce::var& value, const juce::var& current)
{
    if (isNumeric (value) && isNumeric (current))
        return fitNumber (value, current);
    if (value.hasSameTypeAs (current))
        return value;
    return std::nullopt;
}

bool isAction (const tree::Property& p)
{
    return dynamic_cast<const dev::Value<void>*> (&p.getParameter()) != nullptr;
}

// Applies the payload to a value tree. When the tree is a group's, the group's
// actions are left alone and every property given a value is collected, in order.
void applyMembers (juce::ValueTree tree, tree::Group* group, const juce::DynamicObject& payload,
                   std::vector<tree::Property*>& applied)
{
    for (const auto& member : membersOf (payload))
    {
        const auto& key = member.name;
        const auto& value = member.value;
        if (isJsonObject (value))
        {
            if (auto child = tree.getChildWithName (key); child.isValid())
                applyMembers (child, group != nullptr ? group->findChildGroup (key) : nullptr,
                              *value.getDynamicObject(), applied);
            continue;
        }

        auto* property = group != nullptr ? group->findProperty (key) : nullptr;
        // A preset never sends commands to the device.
        if (property != nullptr && isAction (*property))
            continue;

        if (auto fitted = fitValue (value, tree.getProperty (key)))
        {
            tree.setProperty (key, *fitted, nullptr);
            if (property != nullptr)
                applied.push_back (property);
        }
    }
}

} // namespace

bool isJsonObject (const juce::var& value)
{
    return value.getDynamicObject() != nullptr && ! value.isArray();
}

const juce::NamedValueSet& membersOf (const juce::DynamicObject& object)
{
    return const_cast<juce::DynamicObject&> (object).getProperties();
}

juce::DynamicObject::Ptr buildPayload (const tree::Group& group, const std::vector<juce::Identifier>& excluded)
{
    juce::DynamicObject::Ptr payload (new juce::DynamicObject());
    for (auto* item : group.getItems())
    {
        const auto id = item->getName();
        if (isExcluded (id, excluded))
            continue;
        if (auto* property = dynamic_cast<tree::Property*> (item))
        {
            if (! property->getParameter().isReadOnly())
                payload->setProperty (id, property->getValueObject().getValue());
        }
        else if (auto* child = dynamic_cast<tree::Group*> (item))
        {
            payload->setProperty (id, juce::var (buildPayload (*child, excluded).get()));
        }
    }
    return payload;
}

void varToGroup (juce::ValueTree tree, const juce::DynamicObject& payload)
{
    std::vector<tree::Property*> none;
    applyMembers (std::move (tree), nullptr, payload, none);
}

void applyPayload (tree::Group& group, const juce::DynamicObject& payload)
{
    std::vector<tree::Property*> applied;
    applyMembers (group.getTree(), &group, payload, applied);
    // The tree only writes values that differ from the device copy, and one
    // setter may change another field (the maximizer amount switches the
    // maximizer): write every applied value once more, in order, so the device
    // ends up exactly as saved.
    for (auto* p : applied)
        p->forceWrite();
}

juce::String toJsonString (const juce::DynamicObject::Ptr& object)
{
    if (object == nullptr)
        return "null";
    // The framework writes doubles in their shortest exact form (the decimal
    // limit applies to its scientific notation), so 1/256 dB steps survive.
    return juce::JSON::toString (juce::var (object.get()), false, 3);
}

juce::DynamicObject::Ptr parseJson (const juce::String& text)
{
    juce::var parsed;
    if (json::parseWithinLimits (text, parsed, json::presetLimits).failed())
        return nullptr;
    if (! isJsonObject (parsed))
        return nullptr;
    return parsed.getDynamicObject();
}

bool writeTextToFile (const juce::File& file, const juce::String& text)
{
    juce::FileOutputStream out (file, 16384);
    if (! out.openedOk())
        return false;
    // The stream appends to an existing file; a preset is always written whole.
    out.setPosition (0);
    if (out.truncate().failed())
        return false;
    const auto size = text.getNumBytesAsUTF8();
    out.write (text.toRawUTF8(), size);
    out.flush();
    // A short write (a full disk, a file-size limit) leaves the stream's status clean:
    // only the size on disk tells that the text did not all arrive.
    return out.getStatus().wasOk() && file.getSize() == (juce::int64) size;
}

} // namespace varsel::preset
