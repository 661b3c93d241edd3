#include "TestSupport.h"

#include <kelvane/KVDebugTrace.h>
#include <kelvane/KVFormatter.h>

#include <gtest/gtest.h>

#include <cstring>

using namespace kelvane;

namespace
{
const std::string kX = "x";
const std::string kY = "y";
const std::string kZ = "z";
const std::string kAb = "ab";
const char* const kNullText = nullptr;
const int kMinus42 = -42;
const int kMinus1 = -1;
const int kMinus3 = -3;
const int kZero = 0;
const int kFive = 5;
const int kMinus5 = -5;
const int kSeven = 7;
const int kFortyTwo = 42;
const int k65 = 65;
const int k255 = 255;
const int kMillion = 1234567;
const unsigned kHexWord = 0x12345678u;
const unsigned long long kHexQuad = 0x1122334455667788ull;
const double kPi = 3.14159;
const double kAlmostOne = 0.9999999;
const double kNegative = -2.5;

struct FormatCase
{
    const char* format;
    std::vector<KVFormatArg> args;
    const char* expected;
    // Problems reported on the trace (two lines each).
    int reports;
};

std::vector<FormatCase> Cases()
{
    return {
        {"{{}}", {}, "{}", 0},
        {"a}b", {}, "ab", 1},
        {"a}", {}, "a", 1},
        {"{1} {0}", {KVFormatArgOf(kX), KVFormatArgOf(kY)}, "y x", 0},
        {"{1} {}", {KVFormatArgOf(kX), KVFormatArgOf(kY), KVFormatArgOf(kZ)}, "y z", 0},
        {"{} {}", {KVFormatArgOf(kX)}, "x ", 1},
        {"{5}", {KVFormatArgOf(kX)}, "x", 1},
        {"x", {KVFormatArgOf(kX)}, "x", 1},
        {"a{", {}, "a", 1},
        {"{:", {KVFormatArgOf(kX)}, "", 3},
        {"{ a}", {KVFormatArgOf(kX)}, "x", 1},
        {"{:>6}", {KVFormatArgOf(kAb)}, "    ab", 0},
        {"{:*^7}", {KVFormatArgOf(kAb)}, "**ab***", 0},
        {"{:<4}", {KVFormatArgOf(kNullText)}, "<<nullptr>>", 0},
        {"{:08}", {KVFormatArgOf(kMinus42)}, "-0000042", 0},
        {"{:+}", {KVFormatArgOf(kFive)}, "+5", 0},
        {"{: }", {KVFormatArgOf(kFive)}, " 5", 0},
        {"{: }", {KVFormatArgOf(kMinus5)}, "-5", 0},
        {"{:,}", {KVFormatArgOf(kMillion)}, "1,234,567", 0},
        {"{:^7}", {KVFormatArgOf(kFortyTwo)}, "  42   ", 0},
        {"{:<5}|", {KVFormatArgOf(kMinus3)}, "-3   |", 0},
        {"{:*=+6}", {KVFormatArgOf(kFortyTwo)}, "+***42", 0},
        {"{:x}", {KVFormatArgOf(kMinus1)}, "ffffffff", 0},
        {"{:#x}", {KVFormatArgOf(k255)}, "0x000000ff", 0},
        {"{:X}", {KVFormatArgOf(k255)}, "FF", 0},
        {"{:08x}", {KVFormatArgOf(k255)}, "000000ff", 0},
        {"{:#012x}", {KVFormatArgOf(k255)}, "0x00000000ff", 0},
        {"{:>12X}", {KVFormatArgOf(kMinus1)}, "    FFFFFFFF", 0},
        {"{:_x}", {KVFormatArgOf(kHexWord)}, "1234_5678", 0},
        {"{:'X}", {KVFormatArgOf(kHexQuad)}, "11223344'55667788", 0},
        {"{:c}", {KVFormatArgOf(kZero)}, "NUL", 0},
        {"{:c}", {KVFormatArgOf(kSeven)}, "?", 0},
        {"{:c}", {KVFormatArgOf(k65)}, "A", 0},
        {"{:q}", {KVFormatArgOf(kX)}, "x", 1},
        {"{:.2}", {KVFormatArgOf(kPi)}, "3.14", 0},
        {"{}", {KVFormatArgOf(kAlmostOne)}, "1.000000", 0},
        {"{:>7.1}", {KVFormatArgOf(kNegative)}, "   -2.5", 0},
        {"{:.0}", {KVFormatArgOf(kNegative)}, "-2", 0},
    };
}

std::string Format(const FormatCase& c)
{
    KVFormatterT<char> measure;
    const std::uint32_t needed = measure.FormatArgs(c.format, c.args.data(), static_cast<std::uint32_t>(c.args.size()));
    std::string text(needed, '#');
    KVFormatterT<char> formatter(text.data(), text.data() + needed);
    EXPECT_EQ(formatter.FormatArgs(c.format, c.args.data(), static_cast<std::uint32_t>(c.args.size())), needed);
    return text;
}
} // namespace

TEST(KVFormatter, FormatsEveryCaseOfTheTableAndReportsItsProblems)
{
    for (const FormatCase& c : Cases())
    {
        kvtest::TraceCapture trace;
        EXPECT_EQ(Format(c), c.expected) << c.format;
        // Both the measuring and the formatting pass report, with two lines each.
        EXPECT_EQ(static_cast<int>(trace.lines.size()), 2 * 2 * c.reports) << c.format;
    }
}

TEST(KVFormatter, ReportNamesTheEngineTheCodeAndThenTheFormatString)
{
    kvtest::TraceCapture trace;
    EXPECT_EQ(KVFormat("{:q}", kX), "x");
    // Once from measuring, once from formatting.
    ASSERT_EQ(trace.lines.size(), 4u);
    EXPECT_EQ(trace.lines[0], ": WARNING: kelvane::KVFormatterT<char>::FormatArgs: Ignoring unsupported format "
                              "specifier 113. FormatString follows, 1 arguments.\n");
    EXPECT_EQ(trace.lines[1], "{:q}\n");
}

TEST(KVFormatter, WideEngineBuildsTheElevatedRelaunchLine)
{
    kvtest::TraceCapture trace;
    const std::wstring target = L"/tmp/{0C1D2E3F-0000-4000-8000-000000000001}";
    const std::wstring language = L"de-DE";
    const std::wstring callerArgs = L"--gui off";
    const std::wstring line = KVFormat(L"--{} {} --{} \"{}\" --{} {} {}", L"internal", 1, L"target", target,
                                       L"language", language, callerArgs);
    EXPECT_EQ(line, L"--internal 1 --target \"/tmp/{0C1D2E3F-0000-4000-8000-000000000001}\" --language de-DE --gui off");
    EXPECT_TRUE(trace.lines.empty());
}

TEST(KVFormatter, WideEngineStoresNarrowBytesWithoutSignExtension)
{
    const std::string latin1("\xE9", 1);
    EXPECT_EQ(KVFormat(L"[{}]", latin1), std::wstring(L"[") + wchar_t(0xE9) + L"]");
}

TEST(KVFormatter, NarrowEngineTurnsWideUnitsAbove255IntoQuestionMarks)
{
    EXPECT_EQ(KVFormat("{}", std::wstring(L"a\u00E9\u4E2D")), "a\xE9?");
}

TEST(KVFormatter, MeasuringThenFormattingIntoASmallerBufferTruncatesAndTerminates)
{
    const std::string world = "world";
    const KVFormatArg args[] = {KVFormatArgOf(world)};

    KVFormatterT<char> measure;
    EXPECT_EQ(measure.FormatArgs("hello {}!", args, 1), 12u);

    char exact[13];
    std::memset(exact, '#', sizeof exact);
    KVFormatterT<char> full(exact, exact + 12);
    EXPECT_EQ(full.FormatArgs("hello {}!", args, 1), 12u);
    EXPECT_STREQ(exact, "hello world!");

    char small[6];
    std::memset(small, '#', sizeof small);
    KVFormatterT<char> truncated(small, small + 5);
    EXPECT_EQ(truncated.FormatArgs("hello {}!", args, 1), 12u);
    EXPECT_STREQ(small, "hello");
}

TEST(KVDebugTrace, CutsLinesLongerThan511Characters)
{
    kvtest::TraceCapture trace;
    const std::string longText(600, 'a');
    KVDebugTrace("%s", longText.c_str());
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_EQ(trace.lines[0], std::string(511, 'a'));
}
