#include "CmdLine.h"
#include "Dialogs.h"
#include "ExitCode.h"
#include "TestSupport.h"

#include <kvconfig/Cfg.h>

#include <gtest/gtest.h>

TEST(ReportStatus, MessageAndReturnedCodePerStatus)
{
    struct Case {
        kelvane::KVStatus status;
        const char* message;  // empty: none shown
        kelvane::KVStatus returned;
    };
    const Case cases[] = {
        {0, "", 0},
        {0xEE000005, "", 0xEE000005},
        {0xEE002006, "", 0xEE002006},
        {0xEE002004, "The current platform is not supported.", 0xEE002004},
        {5, "Administrator privileges required.", 0xEE000110},
        {0x80070005, "Administrator privileges required.", 0xEE000110},
        {0xEE002003, "The command line arguments are invalid.", 0xEE002003},
        {267, "The directory name is invalid.", 0xEE002005},
        {0xEE000001, "The execution was aborted due to an error.", 0xEE000001},
        {2, "The execution was aborted due to an error.", 2},
    };
    for (const auto& c : cases) {
        sfxtest::ResetStubState();
        sfxtest::ServicesScope services;
        Cfg::Instance().title = L" Setup";
        EXPECT_EQ(ReportStatus(c.status), c.returned) << std::hex << c.status;
        if (*c.message == '\0') {
            EXPECT_TRUE(services.dialogs->messages.empty()) << std::hex << c.status;
        } else {
            ASSERT_EQ(services.dialogs->messages.size(), 1u) << std::hex << c.status;
            EXPECT_EQ(services.dialogs->messages[0], std::string(" Setup|") + c.message);
        }
    }
}

TEST(ReportStatus, GuiOffShowsNothingWhateverTheStatus)
{
    sfxtest::ResetStubState();
    sfxtest::ServicesScope services;
    CmdLine::Current().guiMode = CmdLine::GuiOff;
    for (kelvane::KVStatus status : {5u, 267u, 0xEE002003u, 0xEE002004u, 0xEE000001u})
        ReportStatus(status);
    EXPECT_TRUE(services.dialogs->messages.empty());
}

TEST(ProcessExitCode, SmallResultsPassAndLargeOnesAreClassed)
{
    struct Case {
        uint32_t result;
        int exitCode;
    };
    const Case cases[] = {
        {0, 0},         {5, 5},          {42, 42},        {249, 249},     {250, 253},
        {267, 253},     {1603, 253},     {3010, 253},     {0xEE002003, 250}, {0xEE000001, 250},
        {0xE0010002, 251}, {0x80070005, 252}, {0xEE010000, 252},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProcessExitCode(c.result), c.exitCode) << std::hex << c.result;
}
