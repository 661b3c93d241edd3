#include "params/IdentityPath.h"

namespace varsel::ref
{
namespace
{
const juce::Identifier& up()
{
    static const juce::Identifier id ("..");
    return id;
}
} // namespace

IdentityPath::IdentityPath (const juce::Identifier& element, bool isRelative) : elements { element }, relative (isRelative) {}

IdentityPath::IdentityPath (std::initializer_list<juce::Identifier> list, bool isRelative)
    : elements (list), relative (isRelative)
{
}

IdentityPath::IdentityPath (std::vector<juce::Identifier> list, bool isRelative)
    : elements (std::move (list)), relative (isRelative)
{
}

bool IdentityPath::operator== (const IdentityPath& other) const noexcept
{
    return relative == other.relative && elements == other.elements;
}

std::vector<IdentityPath> makeRelativePath (const juce::Identifier& element)
{
    return { IdentityPath (element, true) };
}

void normalisePath (IdentityPath& path)
{
    auto& e = path.elements;
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t> (e.size()); ++i)
    {
        if (i > 0 && e[static_cast<std::size_t> (i)] == up() && e[static_cast<std::size_t> (i - 1)] != up())
        {
            e.erase (e.begin() + (i - 1), e.begin() + (i + 1));
            i -= 2;
        }
    }
}

void appendPath (IdentityPath& path, const IdentityPath& tail)
{
    path.elements.insert (path.elements.end(), tail.elements.begin(), tail.elements.end());
}

juce::Identifier popFront (IdentityPath& path)
{
    if (path.elements.empty())
        return {};
    auto first = path.elements.front();
    path.elements.erase (path.elements.begin());
    return first;
}

juce::String joinPath (const IdentityPath& path, const char* separator)
{
    juce::String text;
    for (std::size_t i = 0; i < path.elements.size(); ++i)
    {
        if (i > 0)
            text << separator;
        text << path.elements[i].toString();
    }
    return text;
}

IdentityPath resolvePath (const IdentityPath& base, const IdentityPath& path)
{
    if (! path.relative)
        return path;
    IdentityPath result = base;
    appendPath (result, path);
    normalisePath (result);
    return result;
}

IdentityPath joinIdentifiers (const juce::Identifier& a, const juce::Identifier& b)
{
    IdentityPath p ({ a, b }, true);
    normalisePath (p);
    return p;
}

} // namespace varsel::ref
