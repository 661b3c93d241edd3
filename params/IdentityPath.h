#pragma once

#include <juce_core/juce_core.h>

#include <initializer_list>
#include <vector>

namespace varsel::ref
{

// A path of device-tree identifiers. ".." means one level up; a relative path is
// resolved against the enclosing identity.
struct IdentityPath
{
    // An empty relative path (binds nothing).
    IdentityPath() = default;
    // A path of one element.
    IdentityPath (const juce::Identifier& element, bool isRelative);
    // A path of several elements.
    IdentityPath (std::initializer_list<juce::Identifier> list, bool isRelative);
    IdentityPath (std::vector<juce::Identifier> list, bool isRelative);

    bool operator== (const IdentityPath& other) const noexcept;
    bool operator!= (const IdentityPath& other) const noexcept { return ! (*this == other); }

    std::vector<juce::Identifier> elements;
    bool relative = true;
};

// One relative path of one element: how a component usually names itself.
std::vector<IdentityPath> makeRelativePath (const juce::Identifier& element);

// Removes each ".." together with the element before it (unless that is ".." too).
void normalisePath (IdentityPath& path);

// Appends the elements of `tail`; no normalisation, the relative flag stays.
void appendPath (IdentityPath& path, const IdentityPath& tail);

// Removes and returns the first element; an empty path gives the empty identifier.
juce::Identifier popFront (IdentityPath& path);

// The elements joined with the separator.
juce::String joinPath (const IdentityPath& path, const char* separator);

// The path itself when absolute, else base + path normalised, with the base's flag.
IdentityPath resolvePath (const IdentityPath& base, const IdentityPath& path);

// The relative path a, b, normalised.
IdentityPath joinIdentifiers (const juce::Identifier& a, const juce::Identifier& b);

} // namespace varsel::ref
