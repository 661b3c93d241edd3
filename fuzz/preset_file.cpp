// A preset file as loading reads it: the guarded JSON parse, the version-1 conversion for
// each kind of scope, and the payload applied to a small value tree.

#include <params/PresetFormat.h>
#include <params/TreeIdentifiers.h>
#include <params/Version1Conversion.h>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    namespace ids = varsel::ids;
    if (size == 0)
        return 0;
    const varsel::ref::IdentityPath scopes[] = {
        {},
        varsel::ref::IdentityPath ({ ids::Main, ids::Input1, ids::Compressor }, false),
        varsel::ref::IdentityPath ({ ids::Main, ids::Input2, ids::Equalizer }, false),
        varsel::ref::IdentityPath ({ ids::Main, ids::Out12, ids::Ducker }, false),
    };
    const auto& scope = scopes[data[0] % 4];
    // Read as loading reads a file: through a stream into a buffer of its own.
    juce::MemoryInputStream in (data + 1, size - 1, false);
    const auto text = in.readEntireStreamAsString();

    auto object = varsel::preset::upgradePreset (varsel::preset::parseJson (text), scope);
    if (object == nullptr)
        return 0;
    (void) varsel::preset::toJsonString (object);

    const auto payload = object->getProperty ("payload");
    if (! varsel::preset::isJsonObject (payload))
        return 0;
    juce::ValueTree tree (ids::Main);
    tree.setProperty (ids::Volume, 0.0, nullptr);
    tree.setProperty (ids::Active, true, nullptr);
    tree.setProperty ("Mode", 2, nullptr);
    tree.setProperty ("Serial", juce::int64 { 7 }, nullptr);
    tree.appendChild (juce::ValueTree (ids::Compressor).setProperty (ids::Attack, 10, nullptr), nullptr);
    varsel::preset::varToGroup (tree, *payload.getDynamicObject());
    return 0;
}
