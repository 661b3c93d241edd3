#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace varsel::ref
{

// What a bound control sees of a device-tree property: its value.
class PropertyInterface
{
public:
    virtual ~PropertyInterface() = default;
    // The property's user-interface value; setting it writes the device parameter.
    virtual juce::Value& getValueObject() = 0;
};

} // namespace varsel::ref
