#pragma once

#include "params/IdentityPath.h"
#include "params/PropertyInterface.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace varsel::ref
{

// The identity of a component: the paths it names (slot = position) and an
// optional explicit enclosing identity. Always mixed into a juce::Component.
class Identity
{
public:
    // One relative path [element], no parent.
    explicit Identity (const juce::Identifier& element);
    explicit Identity (std::vector<IdentityPath> paths);
    virtual ~Identity();

    std::vector<IdentityPath> paths;
    // Set by components whose logical owner is not their component parent.
    Identity* parent = nullptr;
};

// An identity that receives the properties its paths resolve to.
class PropertyBinder : public Identity
{
public:
    using Identity::Identity;

    // Receives the property resolved for path number `slot`.
    virtual void bind (PropertyInterface* property, std::size_t slot) = 0;
    // All paths of this binder have been processed.
    virtual void bindingsComplete() {}
    // A bound property's value changed (also once per bound property after binding).
    virtual void valueChanged (juce::Value&) {}
};

// A binder that listens to the values of its bound properties. A subclass writes
// one valueChanged that serves both the binder and the value listener.
class ListeningPropertyBinder : public PropertyBinder, public juce::Value::Listener
{
public:
    explicit ListeningPropertyBinder (std::vector<IdentityPath> paths);
    explicit ListeningPropertyBinder (IdentityPath path);
    ~ListeningPropertyBinder() override;

    void bind (PropertyInterface* property, std::size_t slot) override;
    void bindingsComplete() override {}
    void valueChanged (juce::Value&) override {}

    // Bound properties indexed by slot; null where a slot is not bound.
    std::vector<PropertyInterface*> bound;

private:
    friend struct Registry;
    void updateListening();

    // Per slot, a handle on the bound property's value source. The binder listens
    // through these, so it never holds a listener on a value it no longer lists and
    // its destructor never touches a property that may already be gone.
    std::vector<std::unique_ptr<juce::Value>> handles;
    std::vector<bool> listening;
};

// The identity's explicit parent, else the nearest enclosing component that is an identity.
Identity* findParentIdentity (Identity* identity);

// The identity's first path resolved against its enclosing identities.
IdentityPath getAbsolutePath (Identity* identity);

// Lookups on a binder's paths and bound properties.
struct Registry
{
    // Appends a path and returns its slot number.
    static int add (Identity& identity, IdentityPath&& path);
    // The first slot bound to the value's source; -1 when none.
    static int indexOf (const ListeningPropertyBinder& binder, const juce::Value& value);
    // The declared path of the slot indexOf finds; null when none.
    static const IdentityPath* find (const ListeningPropertyBinder& binder, const juce::Value& value);
    // The property bound at the first slot whose declared path equals `path`; null when none.
    static PropertyInterface* findByPath (const ListeningPropertyBinder& binder, const IdentityPath& path);
};

} // namespace varsel::ref
