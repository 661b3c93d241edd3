#include <stubshell/DialogHost.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The terminal dialogs fed with typed text; `shown` is what they printed.
struct Terminal {
    explicit Terminal(const std::string& typed) : input(typed)
    {
        in = fmemopen(input.empty() ? nullptr : input.data(), input.size(), "r");
        if (in == nullptr)
            in = fopen("/dev/null", "r");
        out = open_memstream(&buffer, &size);
        host = stubshell::MakeStreamDialogHost(in, out);
    }
    ~Terminal()
    {
        host.reset();
        std::fclose(in);
        std::fclose(out);
        std::free(buffer);
    }
    std::string Shown()
    {
        std::fflush(out);
        return std::string(buffer, size);
    }

    std::string input;
    std::FILE* in = nullptr;
    std::FILE* out = nullptr;
    char* buffer = nullptr;
    size_t size = 0;
    std::unique_ptr<stubshell::DialogHost> host;
};

} // namespace

TEST(TerminalDialogs, LanguageListAnswers)
{
    struct Case {
        const char* typed;
        int selected;
    };
    const Case cases[] = {
        {"\n", 1},      // Enter takes the preselection
        {"3\n", 2},     // a number picks that entry
        {"9\nx\n1\n", 0}, // wrong answers are asked again
        {"", 1},        // end of input cannot cancel: the preselection stays
    };
    for (const auto& c : cases) {
        Terminal t(c.typed);
        int selected = 1;
        EXPECT_EQ(t.host->ChooseFromList(" Setup", "Please select a language.", {"English", "German", "French"},
                                         selected, false),
                  stubshell::DialogResult::Ok)
            << c.typed;
        EXPECT_EQ(selected, c.selected) << c.typed;
        EXPECT_NE(t.Shown().find("[Setup] Please select a language."), std::string::npos);
    }
}

TEST(TerminalDialogs, FolderAnswers)
{
    struct Case {
        const char* typed;
        stubshell::DialogResult result;
        const char* folder;
    };
    const Case cases[] = {
        {"\n", stubshell::DialogResult::Ok, "/tmp/proposed"},
        {"/home/me/x\n", stubshell::DialogResult::Ok, "/home/me/x"},
        {"", stubshell::DialogResult::Cancel, "/tmp/proposed"},
    };
    for (const auto& c : cases) {
        Terminal t(c.typed);
        std::string folder = "/tmp/proposed";
        EXPECT_EQ(t.host->EditFolder(" Pkg Self Extractor", "Extract to:", folder), c.result) << c.typed;
        EXPECT_EQ(folder, c.folder);
    }
}

TEST(SilentDialogs, DialogsAreUnavailableAndMessagesGoToTheStream)
{
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    {
        auto host = stubshell::MakeSilentDialogHost(out);
        int selected = 0;
        std::string folder = "/x";
        EXPECT_EQ(host->ChooseFromList("c", "p", {"a"}, selected, false), stubshell::DialogResult::Unavailable);
        EXPECT_EQ(host->EditFolder("c", "p", folder), stubshell::DialogResult::Unavailable);
        host->ShowMessage(" Setup", "The directory name is invalid.");
    }
    std::fclose(out);
    EXPECT_EQ(std::string(buffer, size), "Setup: The directory name is invalid.\n");
    std::free(buffer);
}
