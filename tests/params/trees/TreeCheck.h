#pragma once

#include <params/TreeGroup.h>
#include <params/TreeProperty.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

// A table-driven check of device-tree properties against the bytes of a device's records.
// A model's test describes each property as rows of bytes: what writing a user-interface
// value must change in the desired copy, and what a device copy holding known bytes must
// read as. A Bench gives the check access to the model's records.
namespace treecheck
{

// Bytes of one field: `width` bytes at `offset` of a record, as a little-endian number.
template <typename Rec>
struct Bytes
{
    Rec rec;
    int offset = 0;
    int width = 1;
    std::int64_t value = 0;
};

// Writing `ui` changes exactly `expect` in the desired side (nothing when empty). `given`
// is put into every copy first.
template <typename Rec>
struct WriteCase
{
    juce::var ui;
    std::vector<Bytes<Rec>> expect;
    std::vector<Bytes<Rec>> given = {};
};

// A device holding `stored` shows `shown`.
template <typename Rec>
struct ReadCase
{
    std::vector<Bytes<Rec>> stored;
    juce::var shown;
};

// One property: its path below the root and its cases. `changed` lists the fields its
// changed test watches; a property without a changed test has none. A read-only property
// has no write cases.
template <typename Rec>
struct Row
{
    std::string path;
    std::vector<WriteCase<Rec>> writes;
    std::vector<ReadCase<Rec>> reads;
    bool readOnly = false;
    std::vector<Bytes<Rec>> changed = {};
};

// "Main/Input1/Volume" as an identifier path.
inline varsel::tree::PathView pathOf (const std::string& text)
{
    varsel::tree::PathView path;
    for (const auto& part : juce::StringArray::fromTokens (juce::String (text), "/", ""))
        path.push_back (juce::Identifier (part));
    return path;
}

inline varsel::tree::Property* findProperty (varsel::tree::Group& root, const std::string& path)
{
    return dynamic_cast<varsel::tree::Property*> (root.find (pathOf (path), 0));
}

// Every property path below a group, "Main/..." style.
inline void collectPaths (const varsel::tree::Group& group, const std::string& prefix, std::set<std::string>& out)
{
    const auto here = prefix + group.getNameText().toStdString();
    for (auto* p : group.getProperties())
        out.insert (here + "/" + p->getNameText().toStdString());
    for (auto* g : group.getChildGroups())
        collectPaths (*g, here + "/", out);
}

// The same kind and the same value; a double compares exactly.
inline bool sameVar (const juce::var& a, const juce::var& b)
{
    if (a.isVoid() || b.isVoid())
        return a.isVoid() && b.isVoid();
    if (a.isBool() != b.isBool() || a.isDouble() != b.isDouble() || (a.isInt() || a.isInt64()) != (b.isInt() || b.isInt64()))
        return false;
    return a == b;
}

inline std::string describe (const juce::var& v)
{
    const char* kind = v.isBool() ? "bool" : v.isDouble() ? "double" : v.isInt() ? "int" : v.isVoid() ? "void" : "other";
    return std::string (kind) + " " + v.toString().toStdString();
}

// Puts a field's value, little-endian, into a record's payload.
template <typename Rec>
void put (std::uint8_t* payload, const Bytes<Rec>& b)
{
    for (int i = 0; i < b.width; ++i)
        payload[b.offset + i] = static_cast<std::uint8_t> ((static_cast<std::uint64_t> (b.value) >> (8 * i)) & 0xFF);
}

// Puts a field's value into a four-byte number kept in native order, as if it were a payload.
template <typename Rec>
void putNumber (std::uint32_t& n, const Bytes<Rec>& b)
{
    std::uint8_t bytes[4];
    std::memcpy (bytes, &n, 4);
    put (bytes, b);
    std::memcpy (&n, bytes, 4);
}

// Sets all three copies of a record to the same bytes.
template <typename Copies>
void resetCopies (Copies& c, const std::vector<std::uint8_t>& bytes)
{
    std::memcpy (c.device.data(), bytes.data(), bytes.size());
    c.previous.copyFrom (c.device);
    c.desired.copyFrom (c.device);
}

// Adds bytes, or a four-byte number as it lies in memory, to an image.
inline void append (std::vector<std::uint8_t>& image, const std::uint8_t* p, std::size_t n) { image.insert (image.end(), p, p + n); }
inline void append (std::vector<std::uint8_t>& image, std::uint32_t n) { append (image, reinterpret_cast<const std::uint8_t*> (&n), 4); }

// Names a byte of an image made of parts, "mixer byte 3"; `starts` holds where each part
// starts and, last, where the image ends.
inline std::string nameByte (std::size_t index, const std::vector<const char*>& names, const std::vector<std::size_t>& starts)
{
    for (std::size_t k = 0; k < names.size(); ++k)
        if (index < starts[k + 1])
            return std::string (names[k]) + " byte " + std::to_string (index - starts[k]);
    return "?";
}

// Puts a field's value into a byte image.
template <typename Rec, typename Locate>
void apply (std::vector<std::uint8_t>& image, const Bytes<Rec>& b, Locate locate)
{
    const auto at = locate (b.rec, b.offset);
    for (int i = 0; i < b.width; ++i)
        image.at (at + static_cast<std::size_t> (i)) = static_cast<std::uint8_t> ((static_cast<std::uint64_t> (b.value) >> (8 * i)) & 0xFF);
}

// Checks every row against a bench. A Bench provides:
//   using Rec;
//   void reset();                              every copy back to the starting bytes
//   void give(const Bytes&);                   into every copy
//   void store(const std::vector<Bytes>&);     into what the getters read
//   std::vector<uint8_t> desiredImage();       everything a setter may write
//   std::size_t desiredAt(Rec, int offset);    where a field lies in that image
//   std::vector<uint8_t> untouchableImage();   device and previous copies
//   void touchDevice(const Bytes&);            changes a field of the device copy only
//   std::string where(std::size_t index);      names a byte of the desired image
template <typename Bench>
void checkRows (Bench& bench, varsel::tree::Group& root, const std::vector<Row<typename Bench::Rec>>& rows)
{
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.path);
        auto* property = findProperty (root, row.path);
        ASSERT_NE (property, nullptr);
        auto& parameter = property->getParameter();

        EXPECT_EQ (parameter.isReadOnly(), row.readOnly);
        EXPECT_EQ (parameter.hasChangePredicate(), ! row.changed.empty());

        for (const auto& w : row.writes)
        {
            SCOPED_TRACE ("write " + describe (w.ui));
            bench.reset();
            for (const auto& g : w.given)
                bench.give (g);
            auto expected = bench.desiredImage();
            for (const auto& e : w.expect)
                apply (expected, e, [&] (auto rec, int offset) { return bench.desiredAt (rec, offset); });
            const auto untouchable = bench.untouchableImage();

            parameter.set (w.ui);

            const auto after = bench.desiredImage();
            for (std::size_t i = 0; i < after.size(); ++i)
                EXPECT_EQ (int { after[i] }, int { expected[i] }) << "at " << bench.where (i);
            EXPECT_EQ (bench.untouchableImage(), untouchable) << "a setter wrote outside the desired copy";
        }

        for (const auto& r : row.reads)
        {
            bench.reset();
            bench.store (r.stored);
            const auto shown = parameter.get();
            EXPECT_TRUE (sameVar (shown, r.shown)) << "shows " << describe (shown) << ", expected " << describe (r.shown);
        }

        for (const auto& field : row.changed)
        {
            bench.reset();
            EXPECT_FALSE (parameter.hasChanged()) << "device copy equal to the previous copy";
            bench.touchDevice (field);
            EXPECT_TRUE (parameter.hasChanged()) << "field at " << field.offset << " changed on the device";
        }
    }
}

// The rows cover every property of the tree and nothing else.
template <typename Rec>
void expectRowsCoverTree (varsel::tree::Group& root, const std::vector<Row<Rec>>& rows)
{
    std::set<std::string> inTree;
    collectPaths (root, "", inTree);
    std::set<std::string> inRows;
    for (const auto& r : rows)
        EXPECT_TRUE (inRows.insert (r.path).second) << "duplicate row " << r.path;
    EXPECT_EQ (inRows, inTree);
}

} // namespace treecheck
