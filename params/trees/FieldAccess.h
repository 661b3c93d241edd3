#pragma once

#include "device/DeviceConstants.h"
#include "params/DeviceValue.h"
#include "params/ValueConversions.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Field accessors shared by the device trees of both models. Every accessor reads a
// field of the device copy, writes the desired copy and tests the device copy against
// the previous copy. A field is a compile-time constant, so each getter, setter and
// changed test captures nothing but the device pointer.
//
// A model supplies a Records type:
//   using Device = ...;                                   the model's device class
//   enum class Rec : std::uint8_t;                        its records
//   static const std::uint8_t* bytes(Device&, Rec, Copy); a copy's payload, for reading
//   static std::uint8_t* desired(Device&, Rec);           the payload setters write
//   static constexpr bool writable(Rec);                  whether setters may write it
namespace varsel::devicetree
{

// Which copy of a record an accessor touches. Records without copies (status, command
// records) answer the same bytes for every copy; the levels and status records that keep
// a reading before the current one answer it as the previous copy.
enum class Copy : std::uint8_t
{
    Device,
    Previous,
    Desired
};

// The payload of one copy of a record that is kept in three copies.
template <typename Copies>
const std::uint8_t* copyBytes (const Copies& copies, Copy c) noexcept
{
    switch (c)
    {
        case Copy::Device: return copies.device.data();
        case Copy::Previous: return copies.previous.data();
        case Copy::Desired: return copies.desired.data();
    }
    return copies.device.data();
}

// One field of a model's records: which record and where in its payload.
template <typename Rec>
struct Field
{
    Rec rec {};
    std::uint16_t offset = 0;
};

// Little-endian load of an integer field that may start at any byte.
template <typename T>
T loadLE (const std::uint8_t* p) noexcept
{
    static_assert (std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    U u = 0;
    for (std::size_t i = 0; i < sizeof (T); ++i)
        u = static_cast<U> (u | (static_cast<U> (p[i]) << (8 * i)));
    return std::bit_cast<T> (u);
}

// Little-endian store of an integer field that may start at any byte.
template <typename T>
void storeLE (std::uint8_t* p, T v) noexcept
{
    static_assert (std::is_integral_v<T>);
    const auto u = std::bit_cast<std::make_unsigned_t<T>> (v);
    for (std::size_t i = 0; i < sizeof (T); ++i)
        p[i] = static_cast<std::uint8_t> ((u >> (8 * i)) & 0xFFu);
}

// Q8.8 raw value of a plain fixed-point number (ratio, Q), truncated toward zero and
// saturated to the 16-bit field.
inline std::int16_t encodeFixed88 (double v) noexcept
{
    return dev::saturate<std::int16_t> (v * 256.0);
}

// Typed access to the fields of one model's records.
template <typename Records>
struct FieldAccess
{
    using Device = typename Records::Device;
    using Rec = typename Records::Rec;
    using F = Field<Rec>;

    template <typename T>
    static T read (Device* d, F f, Copy c = Copy::Device) noexcept
    {
        return loadLE<T> (Records::bytes (*d, f.rec, c) + f.offset);
    }

    template <F f, typename T>
    static void writeDesired (Device* d, T v) noexcept
    {
        static_assert (Records::writable (f.rec), "read-only records have no setters");
        storeLE<T> (Records::desired (*d, f.rec) + f.offset, v);
    }

    // True when the field's bytes differ between the device copy and the previous copy.
    static bool changed (Device* d, F f, std::size_t width) noexcept
    {
        return std::memcmp (Records::bytes (*d, f.rec, Copy::Device) + f.offset,
                            Records::bytes (*d, f.rec, Copy::Previous) + f.offset,
                            width)
               != 0;
    }
};

// The accessors, one per encoding, each making a dev::Value over a constant field.
template <typename Records>
struct Accessors
{
    using A = FieldAccess<Records>;
    using Device = typename Records::Device;
    using F = Field<typename Records::Rec>;

    // Q8.8 decibels over a signed 16-bit field, limited to [Lo, Hi] raw before encoding.
    // A NaN writes nothing.
    template <F f, int Lo = -32768, int Hi = 32767>
    static dev::Value<double> decibels (Device* d)
    {
        return { [d] { return dev::decodeDecibels (A::template read<std::int16_t> (d, f)); },
                 [d] (double v) {
                     if (std::isnan (v))
                         return;
                     const auto clamped = std::clamp (v, Lo / 256.0, Hi / 256.0);
                     A::template writeDesired<f> (d, dev::encodeDecibels (clamped));
                 },
                 [d] { return A::changed (d, f, 2); } };
    }

    // A plain number with 8 fraction bits (ratio, quality factor). A NaN writes nothing.
    template <F f>
    static dev::Value<double> fixed88 (Device* d)
    {
        return { [d] { return A::template read<std::int16_t> (d, f) / 256.0; },
                 [d] (double v) {
                     if (! std::isnan (v))
                         A::template writeDesired<f> (d, encodeFixed88 (v));
                 },
                 [d] { return A::changed (d, f, 2); } };
    }

    // Q8.8 decibels stored with the opposite sign: the value shown is the field negated.
    template <F f>
    static dev::Value<double> negatedDecibels (Device* d)
    {
        return { [d] { return -dev::decodeDecibels (A::template read<std::int16_t> (d, f)); },
                 [d] (double v) {
                     if (! std::isnan (v))
                         A::template writeDesired<f> (d, dev::encodeDecibels (-v));
                 },
                 [d] { return A::changed (d, f, 2); } };
    }

    // Read-only Q8.8 level, shown as it is.
    template <F f>
    static dev::Value<double> level (Device* d)
    {
        return { [d] { return dev::decodeDecibels (A::template read<std::int16_t> (d, f)); }, {}, {} };
    }

    // Read-only meter level, limited to the meter's range of -60 dB to 0 dB.
    template <F f>
    static dev::Value<double> meter (Device* d)
    {
        return { [d] { return dev::clampLevelDb (dev::decodeDecibels (A::template read<std::int16_t> (d, f))); },
                 {},
                 {} };
    }

    // On/off byte: on when the byte, taken as Byte, is above zero; written as 1 or 0.
    // Signed bytes read 0x80 to 0xFF as off, unsigned bytes read every non-zero value as on.
    template <F f, typename Byte = std::int8_t>
    static dev::Value<bool> flag (Device* d)
    {
        return { [d] { return A::template read<Byte> (d, f) > 0; },
                 [d] (bool v) { A::template writeDesired<f> (d, static_cast<Byte> (v ? 1 : 0)); },
                 [d] { return A::changed (d, f, 1); } };
    }

    // Read-only on/off byte.
    template <F f, typename Byte = std::int8_t>
    static dev::Value<bool> readOnlyFlag (Device* d)
    {
        return { [d] { return A::template read<Byte> (d, f) > 0; }, {}, {} };
    }

    // A byte that stores the opposite: 0 means on; written as 0 for on and 1 for off.
    template <F f>
    static dev::Value<bool> inverseFlag (Device* d)
    {
        return { [d] { return A::template read<std::int8_t> (d, f) == 0; },
                 [d] (bool v) { A::template writeDesired<f> (d, static_cast<std::int8_t> (v ? 0 : 1)); },
                 [d] { return A::changed (d, f, 1); } };
    }

    // On/off byte shown as a number: 1.0 when on, 0.0 when off; any non-zero number writes on.
    template <F f, typename Byte = std::uint8_t>
    static dev::Value<double> switchValue (Device* d)
    {
        return { [d] { return A::template read<Byte> (d, f) > 0 ? 1.0 : 0.0; },
                 [d] (double v) { A::template writeDesired<f> (d, static_cast<Byte> (v == 0.0 ? 0 : 1)); },
                 [d] { return A::changed (d, f, 1); } };
    }

    // Unsigned integer field, zero-extended; written as the low bits of the int.
    template <F f, typename Raw>
    static dev::Value<int> integer (Device* d)
    {
        static_assert (std::is_unsigned_v<Raw> && sizeof (Raw) <= 2);
        return { [d] { return static_cast<int> (A::template read<Raw> (d, f)); },
                 [d] (int v) { A::template writeDesired<f> (d, static_cast<Raw> (static_cast<unsigned> (v))); },
                 [d] { return A::changed (d, f, sizeof (Raw)); } };
    }

    // Read-only unsigned byte shown as a number.
    template <F f>
    static dev::Value<double> readOnlyNumber (Device* d)
    {
        return { [d] { return static_cast<double> (A::template read<std::uint8_t> (d, f)); }, {}, {} };
    }

    // One-byte model enumeration: the byte as it is stored, in and out. Every byte value
    // is a valid value of the enumeration's fixed underlying type, so an unknown value
    // read from the device is shown as its number.
    template <F f, typename E>
    static dev::Value<E> enumeration (Device* d)
    {
        using Byte = std::underlying_type_t<E>;
        static_assert (sizeof (Byte) == 1);
        return { [d] { return static_cast<E> (A::template read<Byte> (d, f)); },
                 [d] (E v) { A::template writeDesired<f> (d, static_cast<Byte> (v)); },
                 [d] { return A::changed (d, f, 1); } };
    }

    // Read-only one-byte model enumeration.
    template <F f, typename E>
    static dev::Value<E> readOnlyEnumeration (Device* d)
    {
        using Byte = std::underlying_type_t<E>;
        return { [d] { return static_cast<E> (A::template read<Byte> (d, f)); }, {}, {} };
    }

    // Read-only indicator: on while a counter differs between the current reading and the
    // reading before it.
    template <F f, typename Counter>
    static dev::Value<bool> counterChanged (Device* d)
    {
        return { [d] { return A::changed (d, f, sizeof (Counter)); }, {}, {} };
    }

    // Action: stores a command code in its record; the next sync sends it once.
    template <F f, typename Code, Code code>
    static dev::Value<void> action (Device* d)
    {
        return dev::Value<void> ([d] { A::template writeDesired<f> (d, code); });
    }

    // The sample rate in Hz, kept in the device's three copies like a record field.
    static dev::Value<int> sampleRate (Device* d)
    {
        return { [d] { return static_cast<int> (d->sampleRate().device); },
                 [d] (int v) { d->sampleRate().desired = static_cast<std::uint32_t> (v); },
                 [d] { return d->sampleRate().device != d->sampleRate().previous; } };
    }

    // The buffer size in samples. Only a size of the table is taken; it also goes into
    // `persisted`, the settings field where the interface keeps it for the next start.
    template <F persisted>
    static dev::Value<int> bufferSize (Device* d)
    {
        return { [d] { return static_cast<int> (d->bufferSize().device); },
                 [d] (int v) {
                     // The whole value is looked up, so 65568 is not taken for 32.
                     if (v < 0 || ! VSL::isKnownBufferSize (static_cast<std::uint32_t> (v)))
                         return;
                     d->bufferSize().desired = static_cast<std::uint32_t> (v);
                     A::template writeDesired<persisted> (d, static_cast<std::uint16_t> (v));
                 },
                 [d] { return d->bufferSize().device != d->bufferSize().previous; } };
    }
};

} // namespace varsel::devicetree
