#include "SimFixture.h"

#include "device/Exceptions.h"
#include "device/driver/VarselDeviceOrbelleWinBackend.h"

#include <fstream>

using zt::test::fakeLibrary;
using Entry = ZelmarApiDll::Entry;

namespace
{

std::u16string wide (const std::string& text)
{
    return { text.begin(), text.end() };
}

class ZelmarApiDllTest : public zt::test::SimFixture
{
};

} // namespace

TEST_F (ZelmarApiDllTest, LoadResolvesWhatTheReportedVersionRequires)
{
    struct Case
    {
        const char* library;
        std::uint32_t result;
        bool loaded;
        std::size_t resolved;
    };
    const Case cases[] = {
        { "fake_zelmar_57", 0, true, 70 },
        // 5.4 needs the control-panel options but not the extended information.
        { "fake_zelmar_54_without_extended_info", 0, true, 67 },
        { "fake_zelmar_54_without_panel_options", 127, false, 0 },
        { "fake_zelmar_57_without_hidden_flags", 127, false, 0 },
        // Refusing API 5.7 leaves the library loaded for the back-end to discard.
        { "fake_zelmar_refusing", ZelmarApiDll::versionMismatch, true, 2 },
        { "fake_zelmar_4", 0, true, 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.library);
        ZelmarApiDll dll;
        EXPECT_EQ (dll.loadByName (wide (fakeLibrary (c.library))), c.result);
        EXPECT_EQ (dll.isLoaded(), c.loaded);
        std::size_t resolved = 0;
        for (std::size_t i = 0; i < ZelmarApiDll::entryCount; ++i)
            resolved += dll.isResolved (static_cast<Entry> (i)) ? 1 : 0;
        EXPECT_EQ (resolved, c.resolved);
    }
}

TEST_F (ZelmarApiDllTest, RegistryValueDecidesWhatIsLoaded)
{
    struct Case
    {
        std::string registryLine; // empty: no registry file entry for the driver
        std::uint32_t result;
    };
    // A library whose path leaves ASCII, with a character beyond the 16-bit plane.
    const std::string foreignName = "tr\xC3\xA9" "ber \xF0\x9D\x84\x9E.so";
    std::filesystem::copy_file (ZT_SIM_LIBRARY, dir / foreignName);
    const std::string key = "HKEY_CLASSES_ROOT\\CLSID\\{d22c20c2-29e3-41b7-9195-71b719824014}\\InprocServer32";
    const Case cases[] = {
        { key + "\t@\tREG_SZ\t" ZT_SIM_LIBRARY, 0 },
        { key + "\t@\tREG_EXPAND_SZ\t" ZT_SIM_LIBRARY, 0 },
        { key + "\t@\tREG_DWORD\t7", 11 },
        { "HKEY_CLASSES_ROOT\\CLSID", 2 },
        { key + "\t@\tREG_SZ\t" + (dir / "missing.so").string(), 2 },
        { key + "\t@\tREG_SZ\tlibzelmar_sim.so", 161 },
        { key + "\t@\tREG_SZ_UNTERMINATED\t/" + std::string (259, 'a'), 111 },
        { key + "\t@\tREG_SZ\t" + (dir / foreignName).string(), 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.registryLine);
        std::ofstream (dir / "registry") << c.registryLine << "\n";
        ZelmarApiDll dll;
        EXPECT_EQ (dll.loadFromRegistry(), c.result);
    }
}

TEST_F (ZelmarApiDllTest, SecondLoadReportsAlreadyLoaded)
{
    ZelmarApiDll dll;
    ASSERT_EQ (dll.loadFromRegistry(), 0u);
    EXPECT_EQ (dll.loadFromRegistry(), 1u);
    EXPECT_EQ (dll.getApiVersion(), (5u << 16) | 7u);
}

TEST_F (ZelmarApiDllTest, UnresolvedEntriesAnswerNotAvailable)
{
    ZelmarApiDll dll;
    EXPECT_EQ (dll.callOptional(), ZelmarApiDll::notResolved);
    EXPECT_EQ (dll.statusCodeString (0xEE000001), "");
    ASSERT_EQ (dll.loadByName (wide (fakeLibrary ("fake_zelmar_4"))), 0u);
    EXPECT_EQ (dll.callOptional(), ZelmarApiDll::notResolved);
    dll.unload();
    EXPECT_FALSE (dll.isLoaded());
    EXPECT_EQ (dll.getApiVersion(), 0u);
}

TEST_F (ZelmarApiDllTest, BackendTurnsLoadFailuresIntoItsTextsAndTriesAgainLater)
{
    struct Case
    {
        const char* library;
        const char* text;
    };
    const Case cases[] = {
        { "fake_zelmar_refusing", "ORBELLE: Version mismatch." },
        { "fake_zelmar_57_without_hidden_flags", "ORBELLE: Unable to load the driver API DLL" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.library);
        unloadDriver();
        pointRegistryAt (fakeLibrary (c.library));
        EXPECT_EQ (VSL::testing::thrownText<VSL::Exceptions::USBBackendException> ([] { VSL::VarselDeviceOrbelleWinBackend backend; }), c.text);
        EXPECT_EQ (ZelmarApiDll::instance, nullptr);
    }
    pointRegistryAt (ZT_SIM_LIBRARY);
    VSL::VarselDeviceOrbelleWinBackend backend;
    ASSERT_NE (ZelmarApiDll::instance, nullptr);
    EXPECT_TRUE (ZelmarApiDll::instance->isResolved (Entry::SetHwChannelHiddenFlags));
}
