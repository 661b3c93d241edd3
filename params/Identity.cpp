#include "params/Identity.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace varsel::ref
{

Identity::Identity (const juce::Identifier& element) : paths (makeRelativePath (element)) {}

Identity::Identity (std::vector<IdentityPath> p) : paths (std::move (p)) {}

Identity::~Identity() = default;

ListeningPropertyBinder::ListeningPropertyBinder (std::vector<IdentityPath> p) : PropertyBinder (std::move (p)) {}

ListeningPropertyBinder::ListeningPropertyBinder (IdentityPath path)
    : PropertyBinder (std::vector<IdentityPath> { std::move (path) })
{
}

ListeningPropertyBinder::~ListeningPropertyBinder()
{
    for (std::size_t i = 0; i < handles.size(); ++i)
        if (handles[i] != nullptr && listening[i])
            handles[i]->removeListener (this);
}

void ListeningPropertyBinder::bind (PropertyInterface* property, std::size_t slot)
{
    if (slot < bound.size() && bound[slot] == property)
        return;
    if (bound.size() < slot + 1)
    {
        bound.resize (slot + 1, nullptr);
        handles.resize (slot + 1);
        listening.resize (slot + 1, false);
    }

    // A slot moved to another property stops listening to the old one first.
    if (handles[slot] != nullptr && listening[slot])
        handles[slot]->removeListener (this);
    listening[slot] = false;
    handles[slot].reset();

    bound[slot] = property;
    if (property != nullptr)
        handles[slot] = std::make_unique<juce::Value> (property->getValueObject());
    updateListening();
}

// Listens once per distinct value source: through the first slot that holds it.
void ListeningPropertyBinder::updateListening()
{
    for (std::size_t i = 0; i < handles.size(); ++i)
    {
        bool first = handles[i] != nullptr;
        for (std::size_t j = 0; first && j < i; ++j)
            if (handles[j] != nullptr && handles[j]->refersToSameSourceAs (*handles[i]))
                first = false;
        if (first && ! listening[i])
            handles[i]->addListener (this);
        else if (! first && listening[i])
            handles[i]->removeListener (this);
        listening[i] = first;
    }
}

Identity* findParentIdentity (Identity* identity)
{
    if (identity == nullptr)
        return nullptr;
    if (identity->parent != nullptr)
        return identity->parent;
    auto* component = dynamic_cast<juce::Component*> (identity);
    for (auto* c = component != nullptr ? component->getParentComponent() : nullptr; c != nullptr;
         c = c->getParentComponent())
        if (auto* id = dynamic_cast<Identity*> (c))
            return id;
    return nullptr;
}

IdentityPath getAbsolutePath (Identity* identity)
{
    if (identity == nullptr || identity->paths.empty())
        return {};
    const auto& first = identity->paths.front();
    if (first.relative)
        if (auto* enclosing = findParentIdentity (identity))
            return resolvePath (getAbsolutePath (enclosing), first);
    return first;
}

int Registry::add (Identity& identity, IdentityPath&& path)
{
    identity.paths.push_back (std::move (path));
    return static_cast<int> (identity.paths.size()) - 1;
}

int Registry::indexOf (const ListeningPropertyBinder& binder, const juce::Value& value)
{
    for (std::size_t i = 0; i < binder.handles.size(); ++i)
        if (binder.handles[i] != nullptr && binder.handles[i]->refersToSameSourceAs (value))
            return static_cast<int> (i);
    return -1;
}

const IdentityPath* Registry::find (const ListeningPropertyBinder& binder, const juce::Value& value)
{
    const int i = indexOf (binder, value);
    if (i < 0 || static_cast<std::size_t> (i) >= binder.paths.size())
        return nullptr;
    return &binder.paths[static_cast<std::size_t> (i)];
}

PropertyInterface* Registry::findByPath (const ListeningPropertyBinder& binder, const IdentityPath& path)
{
    const auto n = std::min (binder.paths.size(), binder.bound.size());
    for (std::size_t i = 0; i < n; ++i)
        if (binder.bound[i] != nullptr && binder.paths[i] == path)
            return binder.bound[i];
    return nullptr;
}

} // namespace varsel::ref
