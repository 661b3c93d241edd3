// The listing tool run as a person runs it, over units of the simulated driver.

#include "SimFixture.h"

#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace ctl = zsim::control;

namespace
{

class ListDevicesTool : public zt::test::SimFixture
{
protected:
    // What the tool prints, with its exit code; the bus and registry come from the fixture.
    static std::string run (int& exitCode)
    {
        std::string output;
        FILE* pipe = ::popen ((std::string ("'") + ZT_LIST_DEVICES + "' 2>&1").c_str(), "r");
        if (pipe == nullptr)
            return "cannot start the tool";
        char buffer[256];
        while (std::fgets (buffer, sizeof buffer, pipe) != nullptr)
            output += buffer;
        const int status = ::pclose (pipe);
        exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : -1;
        return output;
    }
};

} // namespace

TEST_F (ListDevicesTool, ListsEachUnitWithModelIdsSerialAndFirmware)
{
    ctl::plugNew (zsim::Model::tandem6, { 2, 2, 4 }, "T6A0001");
    ctl::plugOther (0x1234, 0x0005, "OTHER01");
    const auto dfu = ctl::plugNew (zsim::Model::tandem2, { 1, 11, 2 }, "T2B0002");
    ASSERT_TRUE (ctl::setDfuMode (dfu, true));

    int exitCode = -1;
    const auto output = run (exitCode);
    EXPECT_EQ (exitCode, 0);
    EXPECT_EQ (output, "2 VARSEL devices found\n"
                       "TANDEM 6                     5A17:0005  serial T6A0001  firmware 2.2.4\n"
                       "TANDEM 2                     5A17:000A  serial T2B0002  firmware 1.11.2  (DFU mode)\n");
}

TEST_F (ListDevicesTool, EmptyBusListsNothing)
{
    int exitCode = -1;
    EXPECT_EQ (run (exitCode), "0 VARSEL devices found\n");
    EXPECT_EQ (exitCode, 0);
}
