#include "TestSupport.h"

#include <stubshell/ElfImage.h>
#include <stubshell/ResourceTable.h>

#include <kvconfig/ShippedConfig.h>

#include <gtest/gtest.h>

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

using stubshell::FindResourceInTable;

namespace {

std::vector<uint8_t> Bytes(const std::string& s)
{
    return {s.begin(), s.end()};
}

} // namespace

TEST(ResourceTable, LookupReportsWhichPartOfTheKeyIsMissing)
{
    const auto table = stubshell::BuildResourceTable({
        {10, 222, 1033, Bytes("<config/>")},
        {10, 223, 1031, Bytes("other")},
        {6, 1, 1033, Bytes("strings")},
    });
    struct Case {
        uint32_t type, name;
        uint16_t language;
        uint32_t status;
        std::string data;
    };
    const Case cases[] = {
        {10, 222, 1033, 0, "<config/>"},
        {10, 223, 1031, 0, "other"},
        {3, 222, 1033, 1813, ""},
        {10, 224, 1033, 1814, ""},
        {10, 222, 1031, 1815, ""},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> out;
        EXPECT_EQ(FindResourceInTable(table, c.type, c.name, c.language, out), c.status) << c.name;
        EXPECT_EQ(std::string(out.begin(), out.end()), c.data);
    }
}

TEST(ResourceTable, EmptyResourceIsFoundWithNoBytes)
{
    const auto table = stubshell::BuildResourceTable({{10, 222, 1033, {}}});
    std::vector<uint8_t> out{1};
    EXPECT_EQ(FindResourceInTable(table, 10, 222, 1033, out), 0u);
    EXPECT_TRUE(out.empty());
}

TEST(ResourceTable, BrokenTablesAreInvalidDataNotACrash)
{
    auto table = stubshell::BuildResourceTable({{10, 222, 1033, Bytes("abcdef")}});
    std::vector<uint8_t> out;
    const std::vector<std::vector<uint8_t>> broken = {
        {'K', 'V'},
        Bytes("XXXX\x01\x00\x01\x00"),
        std::vector<uint8_t>(table.begin(), table.begin() + 12),
        std::vector<uint8_t>(table.begin(), table.end() - 3),
    };
    for (const auto& b : broken)
        EXPECT_EQ(FindResourceInTable(b, 10, 222, 1033, out), 13u);
}

TEST(ElfImage, ImageOfAPlainProgramEndsAtTheEndOfTheFile)
{
    stubshell::ElfImage image;
    ASSERT_EQ(image.Open(KV_TEST_PROGRAM), 0u);
    EXPECT_EQ(image.ImageEnd(), image.FileSize());
    EXPECT_EQ(image.FindSection(stubshell::kResourceSectionName), nullptr);
    std::vector<uint8_t> out;
    EXPECT_EQ(stubshell::FindResourceInFile(KV_TEST_PROGRAM, 10, 222, 1033, out), 1813u);
}

TEST(ElfImage, FileThatIsNoProgramIsRefused)
{
    stubshell::ElfImage image;
    EXPECT_EQ(image.Open(KV_TEST_MAKE_INSTALLER), 193u);
    EXPECT_EQ(image.Open("/nonexistent/file"), 2u);
}

TEST(ResourceTable, BuiltStubCarriesTheShippedConfiguration)
{
    std::vector<uint8_t> out;
    ASSERT_EQ(stubshell::FindResourceInFile(KV_TEST_STUB, stubshell::kResourceTypeRcData, 222, 1033, out), 0u);
    EXPECT_EQ(std::string(out.begin(), out.end()), std::string(ShippedConfigXml()));
}

namespace {

// A copy of the stub whose resource section header says `offset` and `size`.
std::string StubWithResourceSection(uint64_t offset, uint64_t size)
{
    std::ifstream in(KV_TEST_STUB, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Elf64_Ehdr eh;
    std::memcpy(&eh, bytes.data(), sizeof eh);
    auto header = [&](unsigned i) { return eh.e_shoff + uint64_t(i) * sizeof(Elf64_Shdr); };
    Elf64_Shdr names;
    std::memcpy(&names, bytes.data() + header(eh.e_shstrndx), sizeof names);
    for (unsigned i = 0; i < eh.e_shnum; ++i) {
        Elf64_Shdr sh;
        std::memcpy(&sh, bytes.data() + header(i), sizeof sh);
        if (std::string(bytes.data() + names.sh_offset + sh.sh_name) == stubshell::kResourceSectionName) {
            sh.sh_offset = offset;
            sh.sh_size = size;
            std::memcpy(bytes.data() + header(i), &sh, sizeof sh);
        }
    }
    return bytes;
}

} // namespace

TEST(ElfImage, SectionWhoseEndWrapsAroundIsRefused)
{
    sfxtest::TempFolder dir;
    const std::string path = (dir.Path() / "stub").string();
    const struct {
        uint64_t offset, size;
    } cases[] = {
        {0x40, ~uint64_t(0) - 0x20},
        {~uint64_t(0) - 0x10, 0x100},
        {~uint64_t(0), 1},
    };
    for (const auto& c : cases) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << StubWithResourceSection(c.offset, c.size);
        }
        stubshell::ElfImage image;
        EXPECT_EQ(image.Open(path), 193u) << c.offset << "+" << c.size;
        std::vector<uint8_t> out;
        EXPECT_NE(stubshell::FindResourceInFile(path, 10, 222, 1033, out), 0u);
    }
}
