#include "params/Version1Conversion.h"

#include "params/PresetFormat.h"
#include "params/TreeIdentifiers.h"
#include "params/ValueConversions.h"

namespace varsel::preset
{
namespace
{

struct SingleKey
{
    const char* key;
    const juce::Identifier& id;
};

struct DottedKey
{
    const char* key;
    const juce::Identifier& group;
    const juce::Identifier& id;
};

struct BandSuffix
{
    const char* suffix;
    const juce::Identifier& id;
};

Version1KeyTable makeVersion1Keys()
{
    using namespace varsel::ids;
    const SingleKey singles[] = {
        { "input1", Input1 },        { "volume", Volume },         { "faderA", FaderMixA },
        { "faderB", FaderMixB },     { "phantomPower", PhantomPower }, { "highPassFilter", HighPassFilter },
        { "phaseFlip", PhaseFlip },  { "isMixAMuted", MixAMute },  { "isMixBMuted", MixBMute },
        { "isMixABLinked", MixABLinked }, { "isMuteActive", Mute }, { "input2", Input2 },
        { "auxIn", AuxIn },          { "mobileIn", MobileIn },     { "out12", Out12 },
        { "out34", Out34 },          { "out56", Out56 },           { "mixA", MixerA },
        { "maximizer", Enabled },    { "mixB", MixerB },           { "loopback", Loopback },
        { "mixerSource", Source },   { "speaker", Speakers },      { "hp1", Headphone1 },
        { "hp2", Headphone2 },       { "mobileOut", MobileOut },
    };
    const DottedKey dotted[] = {
        { "compressor.isActive", Compressor, Active },   { "compressor.threshold", Compressor, Threshold },
        { "compressor.ratio", Compressor, Ratio },       { "compressor.attack", Compressor, Attack },
        { "compressor.release", Compressor, Release },   { "compressor.makeup", Compressor, Makeup },
        { "expander.isActive", Expander, Active },       { "expander.threshold", Expander, Threshold },
        { "expander.ratio", Expander, Ratio },           { "expander.reduction", Expander, Reduction },
        { "expander.attack", Expander, Attack },         { "expander.release", Expander, Release },
        { "equalizer.isActive", Equalizer, Active },     { "equalizer.gain", Equalizer, Gain },
    };
    const BandSuffix bandSuffixes[] = {
        { "Enabled", Enabled }, { "Freq", Frequency }, { "Gain", Gain }, { "Q", Q }, { "Type", Type },
    };
    const juce::Identifier* bands[] = { &Channel1, &Channel2, &Channel3, &Channel4 };

    Version1KeyTable table;
    for (const auto& s : singles)
        table.emplace (juce::Identifier (s.key), ref::IdentityPath (s.id, true));
    for (const auto& d : dotted)
        table.emplace (juce::Identifier (d.key), ref::joinIdentifiers (d.group, d.id));
    for (int n = 1; n <= 4; ++n)
        for (const auto& b : bandSuffixes)
            table.emplace (juce::Identifier ("equalizer.ch" + juce::String (n) + b.suffix),
                           ref::IdentityPath ({ Equalizer, *bands[n - 1], b.id }, true));
    return table;
}

} // namespace

const Version1KeyTable& version1Keys()
{
    static const Version1KeyTable table = makeVersion1Keys();
    return table;
}

juce::DynamicObject::Ptr upgradePreset (juce::DynamicObject::Ptr object, const ref::IdentityPath& scopePath)
{
    if (object == nullptr)
        return object;
    static const juce::Identifier presetVersion ("presetVersion");
    if (object->hasProperty (presetVersion) && dev::toIntSaturated (object->getProperty (presetVersion)) != 1)
        return object;
    return convertVersion1 (*object, scopePath);
}

juce::DynamicObject::Ptr convertVersion1 (const juce::DynamicObject& source, const ref::IdentityPath& scopePath)
{
    juce::DynamicObject::Ptr destination (new juce::DynamicObject());
    const juce::Identifier scopeWord = scopePath.elements.empty() ? juce::Identifier() : scopePath.elements.back();
    convertVersion1Object (source, *destination, scopeWord);
    return destination;
}

void convertVersion1Object (const juce::DynamicObject& source, juce::DynamicObject& destination,
                            const juce::Identifier& scopeWord)
{
    const auto& table = version1Keys();
    for (const auto& member : membersOf (source))
    {
        const auto& value = member.value;
        const auto entry = table.find (member.name);
        if (entry == table.end())
        {
            if (isJsonObject (value))
            {
                juce::DynamicObject::Ptr inner (new juce::DynamicObject());
                destination.setProperty (member.name, juce::var (inner.get()));
                convertVersion1Object (*value.getDynamicObject(), *inner, scopeWord);
            }
            else
            {
                destination.setProperty (member.name, value);
            }
            continue;
        }

        auto path = entry->second;
        if (! scopeWord.isNull() && ! path.elements.empty() && path.elements.front() == scopeWord)
            ref::popFront (path);

        if (path.elements.empty())
        {
            // The key names the scope's own group: its members belong here.
            if (isJsonObject (value))
                convertVersion1Object (*value.getDynamicObject(), destination, scopeWord);
            continue;
        }

        if (isJsonObject (value))
        {
            juce::DynamicObject::Ptr inner (new juce::DynamicObject());
            convertVersion1Value (destination, path, juce::var (inner.get()));
            convertVersion1Object (*value.getDynamicObject(), *inner, scopeWord);
        }
        else
        {
            convertVersion1Value (destination, std::move (path), value);
        }
    }
}

void convertVersion1Value (juce::DynamicObject& destination, ref::IdentityPath path, const juce::var& value)
{
    const auto name = ref::popFront (path);
    if (name.isNull())
        return;
    if (path.elements.empty())
    {
        destination.setProperty (name, value);
        return;
    }

    auto existing = destination.getProperty (name);
    if (! isJsonObject (existing))
    {
        // A plain value in the way names no group; the group's object takes its place.
        existing = juce::var (new juce::DynamicObject());
        destination.setProperty (name, existing);
    }
    convertVersion1Value (*existing.getDynamicObject(), std::move (path), value);
}

} // namespace varsel::preset
