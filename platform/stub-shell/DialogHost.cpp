#include "stubshell/DialogHost.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace stubshell {

namespace {

// Captions begin with a blank (" Setup"); a text line does without it.
std::string Trimmed(const std::string& s)
{
    const size_t b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b);
}

class SilentDialogHost : public DialogHost {
public:
    explicit SilentDialogHost(std::FILE* messages) : messages_(messages != nullptr ? messages : stderr) {}

    void ShowMessage(const std::string& caption, const std::string& text) override
    {
        std::fprintf(messages_, "%s: %s\n", Trimmed(caption).c_str(), text.c_str());
        std::fflush(messages_);
    }
    DialogResult ChooseFromList(const std::string&, const std::string&, const std::vector<std::string>&, int&,
                                bool) override
    {
        return DialogResult::Unavailable;
    }
    DialogResult EditFolder(const std::string&, const std::string&, std::string&) override
    {
        return DialogResult::Unavailable;
    }
    void SetProgressVisible(const std::string&, bool) override {}

private:
    std::FILE* messages_;
};

class TerminalDialogHost : public DialogHost {
public:
    TerminalDialogHost(std::FILE* in, std::FILE* out, bool owned) : in_(in), tty_(out), owned_(owned) {}
    ~TerminalDialogHost() override
    {
        if (owned_)
            std::fclose(tty_);
    }

    void ShowMessage(const std::string& caption, const std::string& text) override
    {
        ClearProgress();
        std::fprintf(tty_, "[%s] %s\n", Trimmed(caption).c_str(), text.c_str());
        std::fflush(tty_);
    }

    DialogResult ChooseFromList(const std::string& caption, const std::string& prompt,
                                const std::vector<std::string>& entries, int& selected, bool cancellable) override
    {
        ClearProgress();
        std::fprintf(tty_, "[%s] %s\n", Trimmed(caption).c_str(), prompt.c_str());
        for (size_t i = 0; i < entries.size(); ++i)
            std::fprintf(tty_, "  %c %zu) %s\n", int(i) == selected ? '*' : ' ', i + 1, entries[i].c_str());
        for (;;) {
            std::fprintf(tty_, "Number%s [%d]: ", cancellable ? " (Ctrl-D cancels)" : "", selected + 1);
            std::fflush(tty_);
            std::string line;
            if (!ReadLine(line)) {
                std::fputc('\n', tty_);
                if (cancellable)
                    return DialogResult::Cancel;
                // Only the OK button ends this dialog: end of input takes the preselection.
                return DialogResult::Ok;
            }
            if (line.empty())
                return DialogResult::Ok;
            char* end = nullptr;
            const long n = std::strtol(line.c_str(), &end, 10);
            if (*end == '\0' && n >= 1 && n <= long(entries.size())) {
                selected = int(n - 1);
                return DialogResult::Ok;
            }
        }
    }

    DialogResult EditFolder(const std::string& caption, const std::string& prompt, std::string& folder) override
    {
        ClearProgress();
        std::fprintf(tty_, "[%s] %s %s\n", Trimmed(caption).c_str(), prompt.c_str(), folder.c_str());
        std::fprintf(tty_, "Enter extracts there, a new folder replaces it, Ctrl-D cancels: ");
        std::fflush(tty_);
        std::string line;
        if (!ReadLine(line)) {
            std::fputc('\n', tty_);
            return DialogResult::Cancel;
        }
        if (!line.empty())
            folder = line;
        return DialogResult::Ok;
    }

    void SetProgressVisible(const std::string& caption, bool visible) override
    {
        if (visible && !progressShown_) {
            std::fprintf(tty_, "[%s] Please wait...", Trimmed(caption).c_str());
            std::fflush(tty_);
            progressShown_ = true;
        } else if (!visible) {
            ClearProgress();
        }
    }

private:
    void ClearProgress()
    {
        if (progressShown_) {
            std::fputs("\r\033[K", tty_);
            std::fflush(tty_);
            progressShown_ = false;
        }
    }

    bool ReadLine(std::string& line)
    {
        line.clear();
        for (;;) {
            const int c = std::fgetc(in_);
            if (c == EOF) {
                std::clearerr(in_);
                return !line.empty();
            }
            if (c == '\n')
                return true;
            line.push_back(char(c));
        }
    }

    std::FILE* in_;
    std::FILE* tty_;
    bool owned_;
    bool progressShown_ = false;
};

} // namespace

std::unique_ptr<DialogHost> MakeTerminalDialogHost()
{
    // A terminal only counts when the user sits at it: standard input must be it too,
    // so that a run from a script or a test never waits for an answer.
    if (!::isatty(STDIN_FILENO))
        return nullptr;
    const int fd = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    std::FILE* tty = ::fdopen(fd, "r+");
    if (tty == nullptr) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<TerminalDialogHost>(tty, tty, true);
}

std::unique_ptr<DialogHost> MakeStreamDialogHost(std::FILE* in, std::FILE* out)
{
    return std::make_unique<TerminalDialogHost>(in, out, false);
}

std::unique_ptr<DialogHost> MakeSilentDialogHost(std::FILE* messages)
{
    return std::make_unique<SilentDialogHost>(messages);
}

std::unique_ptr<DialogHost> MakeDefaultDialogHost()
{
    if (auto host = MakeTerminalDialogHost())
        return host;
    return MakeSilentDialogHost();
}

} // namespace stubshell
