#include <stubshell/CommandLine.h>

#include <gtest/gtest.h>

using stubshell::BuildCommandLine;
using stubshell::QuoteArgument;
using stubshell::SplitArguments;
using stubshell::SplitCommandLine;

TEST(WindowsCommandLine, QuotedArgumentsSplitBackUnchanged)
{
    const std::vector<std::string> cases = {
        "plain", "", "two words", "tab\there", "quote\"inside", "ends\\", "ends with blank\\", "a\\\\b",
        "\\\"", "C:\\Program Files\\x\\", "trailing\\\\\\", "/tmp/a b/", "ä ü",
    };
    for (const auto& arg : cases) {
        const auto split = SplitArguments(QuoteArgument(arg));
        ASSERT_EQ(split.size(), 1u) << arg;
        EXPECT_EQ(split[0], arg);
    }
}

TEST(WindowsCommandLine, SplitFollowsTheBackslashAndQuoteRules)
{
    struct Case {
        const char* line;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {R"(prog a b)", {"prog", "a", "b"}},
        {R"("C:\Program Files\prog.exe" --gui off)", {"C:\\Program Files\\prog.exe", "--gui", "off"}},
        {R"(prog "a b" c)", {"prog", "a b", "c"}},
        {R"(prog a\\\"b)", {"prog", "a\\\"b"}},
        {R"(prog a\\"b c")", {"prog", "a\\b c"}},
        {R"(prog a\b)", {"prog", "a\\b"}},
        {R"(prog "C:\dir\" next)", {"prog", "C:\\dir\" next"}},
        {R"(prog "")", {"prog", ""}},
        {"prog   \t spaced  ", {"prog", "spaced"}},
        {R"(c:\path\prog.exe x)", {"c:\\path\\prog.exe", "x"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line;
}

TEST(WindowsCommandLine, BuiltLineSplitsIntoTheSameArguments)
{
    const std::vector<std::string> argv = {"/opt/my stub/kv-sfxstub", "--target", "/tmp/x y/", "a\"b", "", "\\"};
    EXPECT_EQ(SplitCommandLine(BuildCommandLine(argv)), argv);
    EXPECT_EQ(BuildCommandLine({"/usr/bin/kv-sfxstub", "--gui", "off"}), "/usr/bin/kv-sfxstub --gui off");
}
