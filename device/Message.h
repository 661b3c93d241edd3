#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace VSL
{

// One fixed-size device message, always read or written as a whole. Messages live as
// members of a device or as locals and are never deleted through this interface.
class IMessage
{
public:
    virtual uint8_t id() const = 0;
    virtual bool isReadable() const = 0;
    virtual bool isWritable() const = 0;
    virtual uint8_t apiVersion() const = 0;
    virtual std::size_t size() const = 0;
    virtual const uint8_t* data() const = 0;
    virtual uint8_t* data() = 0;
    // Hook run by the back-end before each write.
    virtual void beforeWrite() = 0;
    // Hook run by the back-end after each read that transferred the record.
    virtual void afterRead() = 0;

    // True when every payload byte is zero.
    bool isAllZero() const
    {
        const auto* p = data();
        const auto n = size();
        return std::all_of(p, p + n, [](uint8_t b) { return b == 0; });
    }

    // Sets every payload byte to zero.
    void clear()
    {
        if (const auto n = size(); n != 0)
            std::memset(data(), 0, n);
    }

protected:
    IMessage() = default;
    IMessage(const IMessage&) = default;
    IMessage& operator=(const IMessage&) = default;
    ~IMessage() = default;
};

// Identifier, direction and API version of a record, for a message's M parameter.
template <uint8_t Id, bool Readable, bool Writable, uint8_t ApiVersion = 1>
struct MetaOf
{
    static constexpr uint8_t id = Id;
    static constexpr bool readable = Readable;
    static constexpr bool writable = Writable;
    static constexpr uint8_t apiVersion = ApiVersion;
};

// A message carrying one packed record T inline; M gives its id, direction and version.
template <typename T, typename M>
class PackedStructMessage : public IMessage
{
    static_assert(std::is_trivially_copyable_v<T>, "records are plain byte images");
    static_assert(alignof(T) == 1, "records are packed");

public:
    using Record = T;
    using Meta = M;

    uint8_t id() const override { return M::id; }
    bool isReadable() const override { return M::readable; }
    bool isWritable() const override { return M::writable; }
    uint8_t apiVersion() const override { return M::apiVersion; }
    std::size_t size() const override { return sizeof(T); }
    const uint8_t* data() const override { return reinterpret_cast<const uint8_t*>(&payload); }
    uint8_t* data() override { return reinterpret_cast<uint8_t*>(&payload); }
    void beforeWrite() override {}
    void afterRead() override {}

    // The record itself, for typed field access.
    T& record() { return payload; }
    const T& record() const { return payload; }

    T* operator->() { return &payload; }
    const T* operator->() const { return &payload; }

    // True when both payloads hold the same bytes.
    bool sameBytes(const PackedStructMessage& other) const
    {
        return std::memcmp(&payload, &other.payload, sizeof(T)) == 0;
    }

    // Copies the other message's payload into this one.
    void copyFrom(const PackedStructMessage& other) { std::memcpy(&payload, &other.payload, sizeof(T)); }

private:
    T payload {};
};

#pragma pack(push, 1)
// The API-identification record every model answers (id 10, API version 0).
struct varsel_api_t
{
    uint8_t api_version;     // message API version the interface speaks
    uint8_t api_second_byte; // kept, not interpreted
    uint8_t unused[62];
};
#pragma pack(pop)
static_assert(sizeof(varsel_api_t) == 64);
static_assert(offsetof(varsel_api_t, api_second_byte) == 1);

// Meta description of the API-identification record.
struct varsel_api_meta_t : MetaOf<10, true, false, 0>
{
};

// The API-identification message, used without a model wrapper.
using VarselApiMessage = PackedStructMessage<varsel_api_t, varsel_api_meta_t>;

} // namespace VSL
