#pragma once

#include "params/DeviceValue.h"
#include "params/EnumerationIdentifiers.h"
#include "params/TreeGroup.h"

#include <memory>
#include <utility>
#include <vector>

namespace varsel::devicetree
{

// A group's entries, in the order given.
template <typename... Entries>
std::vector<dev::ValueEntry> entries (Entries&&... e)
{
    std::vector<dev::ValueEntry> list;
    list.reserve (sizeof...(e));
    (list.push_back (std::forward<Entries> (e)), ...);
    return list;
}

// One entry: a parameter and its name.
template <typename T, int E>
dev::ValueEntry entry (const juce::Identifier& name, dev::Value<T, E>&& value)
{
    return dev::makeValueEntry (name, std::move (value));
}

// A group over its values and already built children, which it owns from then on.
template <typename... Children>
std::unique_ptr<varsel::tree::Group> makeGroup (const juce::Identifier& type,
                                                std::vector<dev::ValueEntry> values,
                                                std::unique_ptr<Children>... children)
{
    const std::vector<varsel::tree::Group*> raw { children.get()... };
    auto group = std::make_unique<varsel::tree::Group> (type, std::move (values), raw);
    (static_cast<void> (children.release()), ...);
    return group;
}

} // namespace varsel::devicetree
