#include "zelmar/ZelmarApi.h"
#include "zelmar_sim/SimBus.h"
#include "zelmar_sim/SimControl.h"
#include "zelmar_sim/SimRecords.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <cstdlib>
#include <limits>
#include <fstream>
#include <sstream>

extern char** environ;

namespace
{

class SimBusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zt-simbus-XXXXXX").string();
        ASSERT_NE (::mkdtemp (pattern.data()), nullptr);
        dir = pattern;
        ::setenv ("ZT_SIM_STATE", (dir / "bus.state").c_str(), 1);
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all (dir, ec);
    }

    static std::string readFile (const std::filesystem::path& p)
    {
        std::ifstream in (p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path dir;
};

// Runs the control tool in a second process; its exit status, or -1.
int runSimctl (std::vector<std::string> args)
{
    args.insert (args.begin(), "zelmar-simctl");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back (a.data());
    argv.push_back (nullptr);
    pid_t pid = 0;
    if (::posix_spawn (&pid, ZT_SIMCTL, nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    ::waitpid (pid, &status, 0);
    return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}

} // namespace

extern "C" zelmar::Status ZELMAR_EnumerateDevices();
extern "C" zelmar::Status ZELMAR_OpenDeviceByIndex (std::uint32_t index, zelmar::Handle* handle);
extern "C" zelmar::Status ZELMAR_CloseDevice (zelmar::Handle handle);
extern "C" zelmar::Status ZELMAR_SetSampleRate (zelmar::Handle handle, std::uint32_t rate);
extern "C" zelmar::Status ZELMAR_GetCurrentSampleRate (zelmar::Handle handle, std::uint32_t* rate);

TEST_F (SimBusTest, BusFileKeepsUnitsAndTheirRecords)
{
    auto bus = zsim::defaultBus();
    bus.devices.push_back (zsim::makeDevice (zsim::Model::tandem2, "T2X", { 1, 11, 3 }));
    auto& t2 = bus.devices.back();
    t2.altMode = true;
    t2.plugged = false;
    t2.signalDb[1] = -42.5;
    t2.records[zsim::t2::settingsId][100] = 0xAB;
    bus.asioBufferSize = 1024;

    const auto parsed = zsim::parse (zsim::serialize (bus));
    ASSERT_TRUE (parsed.has_value());
    EXPECT_EQ (zsim::serialize (*parsed), zsim::serialize (bus));
    ASSERT_EQ (parsed->devices.size(), 2u);
    EXPECT_EQ (parsed->devices[1].productId(), zsim::product::tandem2Mode1);
    EXPECT_EQ (parsed->devices[1].records.at (zsim::t2::settingsId)[100], 0xAB);
}

TEST_F (SimBusTest, BusFileKeepsAUnitThatIgnoresCalibrationsAndItsClipBurst)
{
    auto bus = zsim::defaultBus();
    const auto plain = zsim::serialize (bus);
    EXPECT_EQ (plain.find ("calibrations_ignored"), std::string::npos) << "nothing written for a unit that answers";
    EXPECT_EQ (plain.find ("clip_burst"), std::string::npos);

    auto& unit = bus.devices.front();
    unit.answersCalibrations = false;
    unit.clipBurst[1] = 7;
    const auto parsed = zsim::parse (zsim::serialize (bus));
    ASSERT_TRUE (parsed.has_value());
    EXPECT_FALSE (parsed->devices.front().answersCalibrations);
    EXPECT_EQ (parsed->devices.front().clipBurst[0], 0);
    EXPECT_EQ (parsed->devices.front().clipBurst[1], 7);
}

TEST_F (SimBusTest, DamagedBusFileIsSetAsideNotOverwritten)
{
    const auto path = dir / "bus.state";
    const std::string cases[] = {
        "not a bus file\n",
        "zelmar-sim-bus 1\ndevice A\n model tandem6\n record 0 00ff\nend\n", // record of the wrong size
        "zelmar-sim-bus 1\ndevice A\n model tandem6\n", // cut off
    };
    for (const auto& text : cases)
    {
        std::ofstream (path) << text;
        zsim::StateFile file (path);
        const auto bus = file.load();
        EXPECT_EQ (bus.devices.size(), 1u);
        EXPECT_FALSE (std::filesystem::exists (path));
    }
    EXPECT_EQ (readFile (path.string() + ".corrupt"), cases[0]);
    EXPECT_EQ (readFile (path.string() + ".corrupt.1"), cases[1]);
    EXPECT_EQ (readFile (path.string() + ".corrupt.2"), cases[2]);
}

TEST_F (SimBusTest, ProductAndRevisionFollowTheUnitsMode)
{
    auto t6 = zsim::makeDevice (zsim::Model::tandem6, "A", { 2, 2, 4 });
    EXPECT_EQ (t6.productId(), 5);
    EXPECT_EQ (t6.revision(), 0x0224);
    t6.dfu = true;
    EXPECT_EQ (t6.productId(), 11);
    EXPECT_EQ (t6.revision(), 0x2240);
    auto t2 = zsim::makeDevice (zsim::Model::tandem2, "B", { 12, 11, 3 });
    EXPECT_EQ (t2.revision(), 0x12B3);
    t2.dfu = true;
    EXPECT_EQ (t2.productId(), 10);
}

TEST_F (SimBusTest, ChangesFromAnotherProcessReachTheLibrary)
{
    zsim::control::clearBus();
    const auto serial = zsim::control::plugNew (zsim::Model::tandem6, { 2, 2, 4 });

    // The control tool in a second process plugs in a TANDEM 2 and sets a signal.
    ASSERT_EQ (runSimctl ({ "plug", "tandem2", "T2OTHERPROC" }), 0);
    ASSERT_EQ (runSimctl ({ "signal", serial, "2", "-33" }), 0);
    EXPECT_NE (runSimctl ({ "press", serial }), 0);

    const auto units = zsim::control::units();
    ASSERT_EQ (units.size(), 2u);
    EXPECT_EQ (units[1].serial, "T2OTHERPROC");
    EXPECT_EQ (units[0].signalDb[1], -33.0);
}

// A program polls the driver many times a second while the control tool changes the bus
// from another process: a write right after such a change keeps it, and the change shows
// in the program's reads soon after.
TEST_F (SimBusTest, DriverCallsFollowChangesFromAnotherProcessWhilePolling)
{
    zsim::control::clearBus();
    const auto serial = zsim::control::plugNew (zsim::Model::tandem6, zsim::currentTandem6Firmware);
    ASSERT_EQ (ZELMAR_EnumerateDevices(), zelmar::status::ok);
    zelmar::Handle handle = 0;
    ASSERT_EQ (ZELMAR_OpenDeviceByIndex (0, &handle), zelmar::status::ok);

    std::atomic<bool> polling { true };
    std::thread poller ([&] {
        std::uint32_t rate = 0;
        while (polling)
            ZELMAR_GetCurrentSampleRate (handle, &rate);
    });

    // Each write lands while the poller's last look at the file may predate the change.
    for (int db = -30; db > -50; db -= 2)
    {
        const std::uint32_t newRate = db % 4 == 0 ? 96000 : 44100;
        ASSERT_EQ (runSimctl ({ "signal", serial, "2", std::to_string (db) }), 0);
        EXPECT_EQ (ZELMAR_SetSampleRate (handle, newRate), zelmar::status::ok);
        const auto units = zsim::control::units();
        ASSERT_EQ (units.size(), 1u);
        EXPECT_EQ (units[0].signalDb[1], db);
        EXPECT_EQ (units[0].sampleRate, newRate);
    }

    ASSERT_EQ (runSimctl ({ "unplug", serial }), 0);
    std::uint32_t rate = 0;
    zelmar::Status read = zelmar::status::ok;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (10);
    while ((read = ZELMAR_GetCurrentSampleRate (handle, &rate)) == zelmar::status::ok && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    EXPECT_EQ (read, zelmar::status::deviceNotPresent);

    polling = false;
    poller.join();
    ZELMAR_CloseDevice (handle);
}

// Tests point the bus file elsewhere between cases: the library follows the variable each
// way, however often it has read it before.
TEST_F (SimBusTest, LibraryFollowsTheBusFileVariableToAnotherFileAndBack)
{
    const auto first = dir / "bus.state", second = dir / "other.state";
    zsim::control::clearBus();
    const auto six = zsim::control::plugNew (zsim::Model::tandem6, zsim::currentTandem6Firmware);
    ::setenv ("ZT_SIM_STATE", second.c_str(), 1);
    zsim::control::clearBus();
    zsim::control::plugNew (zsim::Model::tandem2, zsim::currentTandem2Firmware, "T2ELSEWHERE");

    for (const auto& [file, serial] : { std::pair { first, six }, std::pair { second, std::string ("T2ELSEWHERE") }, std::pair { first, six } })
    {
        ::setenv ("ZT_SIM_STATE", file.c_str(), 1);
        const auto units = zsim::control::units();
        ASSERT_EQ (units.size(), 1u) << file;
        EXPECT_EQ (units[0].serial, serial) << file;
    }
}

// The program starts on the default bus before any bus file or even its folder exists; a
// unit the control tool unplugs afterwards, creating both, goes from the program's reads.
TEST_F (SimBusTest, DriverCallsFollowABusFileWhoseFolderCameLater)
{
    const auto bus = dir / "later" / "bus.state";
    ::setenv ("ZT_SIM_STATE", bus.c_str(), 1);
    ASSERT_EQ (ZELMAR_EnumerateDevices(), zelmar::status::ok);
    zelmar::Handle handle = 0;
    ASSERT_EQ (ZELMAR_OpenDeviceByIndex (0, &handle), zelmar::status::ok);
    std::uint32_t rate = 0;
    ASSERT_EQ (ZELMAR_GetCurrentSampleRate (handle, &rate), zelmar::status::ok);
    ASSERT_FALSE (std::filesystem::exists (bus.parent_path()));

    const auto serial = zsim::control::units().at (0).serial;
    ASSERT_EQ (runSimctl ({ "unplug", serial }), 0);
    zelmar::Status read = zelmar::status::ok;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (10);
    while ((read = ZELMAR_GetCurrentSampleRate (handle, &rate)) == zelmar::status::ok && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    EXPECT_EQ (read, zelmar::status::deviceNotPresent);
    ZELMAR_CloseDevice (handle);
}

// A state whose file the simulator could not load again is never written: the edit is
// refused, and the file and the units' other settings stay as they were.
TEST_F (SimBusTest, StateTheFileCannotKeepIsNeverWritten)
{
    namespace ctl = zsim::control;
    const auto path = dir / "bus.state";
    const auto unit = ctl::plugNew (zsim::Model::tandem6, zsim::currentTandem6Firmware);
    ASSERT_TRUE (ctl::setSignal (unit, 0, -12.5));
    const auto before = readFile (path);

    EXPECT_FALSE (ctl::setSignal (unit, 0, std::nan ("")));
    EXPECT_FALSE (ctl::setSignals (unit, -3.0, std::numeric_limits<double>::infinity()));
    EXPECT_EQ (readFile (path), before);

    // A serial that would break the file's lines: the plug does not reach the file or memory.
    zsim::BusState bus = zsim::StateFile (path).load();
    bus.devices.push_back (zsim::makeDevice (zsim::Model::tandem2, "two\nlines", zsim::currentTandem2Firmware));
    zsim::StateFile file (path);
    EXPECT_FALSE (file.save (bus));
    EXPECT_EQ (readFile (path), before);

    for (const auto& u : ctl::units())
        EXPECT_EQ (u.serial.find ('\n'), std::string::npos);
    const auto kept = ctl::unit (unit);
    ASSERT_TRUE (kept.has_value());
    EXPECT_EQ (kept->signalDb[0], -12.5);
    EXPECT_FALSE (std::filesystem::exists (path.string() + ".corrupt"));
}
