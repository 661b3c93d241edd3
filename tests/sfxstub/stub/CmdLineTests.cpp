#include "CmdLine.h"

#include <kelvane/KVText.h>

#include <gtest/gtest.h>

namespace {

struct ParseOutcome {
    kelvane::KVStatus status;
    CmdLine cmd;
    std::string messages;
};

ParseOutcome ParseLine(const std::wstring& line)
{
    ParseOutcome out;
    out.status = out.cmd.ParseRaw(line, [&](const std::string& m) { out.messages += m; });
    return out;
}

} // namespace

TEST(CmdLine, OptionTable)
{
    struct Case {
        const wchar_t* line;
        kelvane::KVStatus status;
        CmdLine::SFXGuiMode gui;
        CmdLine::SFXInternalMode internal;
        size_t unparsed;
    };
    const Case cases[] = {
        {L"stub --gui OFF", 0, CmdLine::GuiOff, CmdLine::InternalOff, 0},
        {L"stub --gui on", 0, CmdLine::GuiOn, CmdLine::InternalOff, 0},
        {L"stub --gui maybe", kelvane::KV_E_INVALID_ARGUMENT, CmdLine::GuiNotGiven, CmdLine::InternalOff, 0},
        {L"stub --internal 1", 0, CmdLine::GuiNotGiven, CmdLine::InternalOn, 0},
        {L"stub --internal 2", kelvane::KV_E_INVALID_ARGUMENT, CmdLine::GuiNotGiven, CmdLine::InternalOff, 0},
        {L"stub --target", kelvane::KV_E_MISSING_VALUE, CmdLine::GuiNotGiven, CmdLine::InternalOff, 0},
        {L"stub -x", kelvane::KV_E_UNKNOWN_OPTION, CmdLine::GuiNotGiven, CmdLine::InternalOff, 0},
        {L"stub --Gui on", kelvane::KV_E_UNKNOWN_OPTION, CmdLine::GuiNotGiven, CmdLine::InternalOff, 0},
        {L"stub --gui=on", kelvane::KV_E_UNKNOWN_OPTION, CmdLine::GuiNotGiven, CmdLine::InternalOff, 0},
        {L"stub setup.log -5", 0, CmdLine::GuiNotGiven, CmdLine::InternalOff, 2},
        {L"stub --foo --gui off", kelvane::KV_E_UNKNOWN_OPTION, CmdLine::GuiNotGiven, CmdLine::InternalOff, 0},
        {L"stub --gui off --foo", kelvane::KV_E_UNKNOWN_OPTION, CmdLine::GuiOff, CmdLine::InternalOff, 0},
        {L"stub --gui on --gui off", 0, CmdLine::GuiOff, CmdLine::InternalOff, 0},
        {L"stub --command --gui", 0, CmdLine::GuiNotGiven, CmdLine::InternalOff, 0},
        {L"", 0, CmdLine::GuiNotGiven, CmdLine::InternalOff, 0},
    };
    for (const auto& c : cases) {
        const ParseOutcome out = ParseLine(c.line);
        const std::string line = kelvane::KVWideToUtf8(c.line);
        EXPECT_EQ(out.status, c.status) << line;
        EXPECT_EQ(out.cmd.guiMode, c.gui) << line;
        EXPECT_EQ(out.cmd.internalMode, c.internal) << line;
        EXPECT_EQ(out.cmd.unparsed.size(), c.unparsed) << line;
    }
}

TEST(CmdLine, ErrorMessagesNameTheProgramAndTheArgument)
{
    struct Case {
        const wchar_t* line;
        const char* message;
    };
    const Case cases[] = {
        {L"/opt/stub --foo", "/opt/stub: Unknown option --foo.\n"},
        {L"/opt/stub --target", "/opt/stub: Missing value for option --target.\n"},
        {L"/opt/stub --gui maybe", "/opt/stub: Invalid value maybe for option --gui.\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseLine(c.line).messages, c.message);
}

TEST(CmdLine, PassthroughTextIsCutOffUnparsedAndTrimmed)
{
    const ParseOutcome out = ParseLine(L"stub --command install --passthrough  /qn REBOOT=ReallySuppress \t");
    EXPECT_EQ(out.status, 0u);
    EXPECT_EQ(out.cmd.commandId, L"install");
    EXPECT_EQ(out.cmd.passthrough, L"/qn REBOOT=ReallySuppress");
    EXPECT_TRUE(out.cmd.unparsed.empty());
    EXPECT_EQ(out.cmd.argumentText, L"--command install --passthrough  /qn REBOOT=ReallySuppress");
}

TEST(CmdLine, ProgramPathHoldingTheWordPassthroughSplitsThere)
{
    const ParseOutcome out = ParseLine(L"/opt/passthrough/stub --gui off");
    EXPECT_EQ(out.status, 0u);
    EXPECT_EQ(out.cmd.guiMode, CmdLine::GuiNotGiven);
    EXPECT_EQ(out.cmd.passthrough, L"/stub --gui off");
}

TEST(CmdLine, ArgumentTextDropsTheQuotedProgramPath)
{
    const ParseOutcome out = ParseLine(L"\"/opt/my stub/kv-sfxstub\" --gui off");
    EXPECT_EQ(out.status, 0u);
    EXPECT_EQ(out.cmd.argumentText, L"--gui off");
    EXPECT_EQ(out.cmd.guiMode, CmdLine::GuiOff);
}

TEST(CmdLine, ValuesAreStoredAsTextAndPath)
{
    const ParseOutcome out =
        ParseLine(L"stub --target \"C:\\some dir\\x\" --language en-US --command SilentInstall");
    EXPECT_EQ(out.status, 0u);
    EXPECT_EQ(out.cmd.target.Text(), L"C:/some dir/x");
    EXPECT_EQ(out.cmd.language, L"en-US");
    EXPECT_EQ(out.cmd.commandId, L"SilentInstall");
}
