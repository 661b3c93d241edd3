#pragma once

#include "params/ValueConversions.h"

#include <juce_core/juce_core.h>

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// Device parameters: one user-visible field of the connected interface, read,
// written and tested for change through juce::var.
namespace dev
{

// Abstract device parameter.
class ValueInterface
{
public:
    virtual ~ValueInterface() = default;
    // True when the parameter has no setter.
    virtual bool isReadOnly() const = 0;
    // True when the parameter has a changed test.
    virtual bool hasChangePredicate() const = 0;
    // The current device value.
    virtual juce::var get() const = 0;
    // Converts the argument and hands it to the setter.
    virtual void set (const juce::var& v) = 0;
    // The result of the changed test.
    virtual bool hasChanged() const = 0;
    // The zero value of the parameter's type.
    virtual juce::var getDefault() const = 0;
};

// How a value type travels through juce::var.
template <typename T, typename Enable = void>
struct VarConversion;

template <>
struct VarConversion<int>
{
    static juce::var toVar (int v) { return v; }
    static int fromVar (const juce::var& v) { return toIntSaturated (v); }
    static juce::var zero() { return 0; }
};

template <>
struct VarConversion<double>
{
    static juce::var toVar (double v) { return v; }
    static double fromVar (const juce::var& v) { return static_cast<double> (v); }
    static juce::var zero() { return 0.0; }
};

template <>
struct VarConversion<bool>
{
    static juce::var toVar (bool v) { return v; }
    static bool fromVar (const juce::var& v) { return static_cast<bool> (v); }
    static juce::var zero() { return false; }
};

// One-byte model enumerations: read as the byte zero- or sign-extended (by the
// enumeration's underlying type), written as the low 8 bits of the int.
template <typename E>
struct VarConversion<E, std::enable_if_t<std::is_enum_v<E>>>
{
    using Byte = std::underlying_type_t<E>;
    static_assert (sizeof (Byte) == 1, "model enumerations are stored in one byte");

    static juce::var toVar (E v) { return static_cast<int> (static_cast<Byte> (v)); }
    static E fromVar (const juce::var& v)
    {
        const auto low = static_cast<std::uint8_t> (static_cast<unsigned> (toIntSaturated (v)) & 0xFFu);
        return static_cast<E> (static_cast<Byte> (low));
    }
    static juce::var zero() { return 0; }
};

// A device parameter of value type T (int, double, bool or a one-byte model
// enumeration). The flag is 1 for enumerations.
template <typename T, int Enumeration = (std::is_enum_v<T> ? 1 : 0)>
class Value final : public ValueInterface
{
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void (T)>;
    using ChangedTest = std::function<bool()>;

    Value (Getter g, Setter s, ChangedTest c)
        : getter (std::move (g)), setter (std::move (s)), changed (std::move (c))
    {
    }

    bool isReadOnly() const override { return ! setter; }
    bool hasChangePredicate() const override { return static_cast<bool> (changed); }
    juce::var get() const override { return VarConversion<T>::toVar (getter()); }
    void set (const juce::var& v) override { setter (VarConversion<T>::fromVar (v)); }
    bool hasChanged() const override { return changed(); }
    juce::var getDefault() const override { return VarConversion<T>::zero(); }

    Getter getter;
    Setter setter;
    ChangedTest changed;
};

// An action: a command sent to the device when the user triggers it.
template <>
class Value<void, 0> final : public ValueInterface
{
public:
    using Action = std::function<void()>;

    explicit Value (Action a) : action (std::move (a)) {}

    bool isReadOnly() const override { return false; }
    bool hasChangePredicate() const override { return false; }
    juce::var get() const override { return {}; }
    // Every call runs the action once, whatever the argument holds: screens
    // trigger commands by writing 0 as well as true. Keeping preset loads and
    // tree rewrites away from actions is the tree's job (tree::Property).
    void set (const juce::var&) override { action(); }
    bool hasChanged() const override { return false; }
    juce::var getDefault() const override { return {}; }

    Action action;
};

// A parameter and its name in its group, the input of a tree group.
struct ValueEntry
{
    ValueEntry (juce::Identifier n, std::unique_ptr<ValueInterface> v) : name (std::move (n)), value (std::move (v)) {}
    ValueEntry (ValueEntry&&) noexcept = default;
    ValueEntry& operator= (ValueEntry&&) noexcept = default;
    ValueEntry (const ValueEntry&) = delete;
    ValueEntry& operator= (const ValueEntry&) = delete;

    juce::Identifier name;
    std::unique_ptr<ValueInterface> value;
};

// The one device-tree identifier every parameter of a model enumeration bears.
// Specialised for each model enumeration (see params/EnumerationIdentifiers.h).
template <typename E>
struct EnumerationIdentifier;

template <typename E>
concept HasEnumerationIdentifier = requires { { EnumerationIdentifier<E>::get() } -> std::convertible_to<juce::Identifier>; };

// Makes the tree entry of a parameter. An enumeration with a fixed identifier
// always gets that identifier, whatever name is passed.
template <typename T, int Enumeration>
ValueEntry makeValueEntry (const juce::Identifier& name, Value<T, Enumeration>&& value)
{
    juce::Identifier id = name;
    if constexpr (Enumeration == 1 && HasEnumerationIdentifier<T>)
        id = EnumerationIdentifier<T>::get();
    return ValueEntry (std::move (id), std::make_unique<Value<T, Enumeration>> (std::move (value)));
}

} // namespace dev
