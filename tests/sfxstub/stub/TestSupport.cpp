#include "TestSupport.h"

#include "CmdLine.h"

#include <kvconfig/Cfg.h>

#include <archive.h>
#include <locale.h>
#include <archive_entry.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sfxtest {

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "sfxstub-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    // Read-only folders made by a test must not keep their contents.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

ServicesScope::ServicesScope() : saved_(Services())
{
    StubServices s;
    s.dialogs = dialogs;
    s.elevator = elevator;
    s.modulePath = [this](std::wstring& path) {
        path = modulePath;
        return kelvane::KV_OK;
    };
    s.sleep = [this](uint32_t ms) {
        sleeps.push_back(ms);
        now += ms;
    };
    s.nowMilliseconds = [this] { return now; };
    SetServices(std::move(s));
}

ServicesScope::~ServicesScope()
{
    SetServices(std::move(saved_));
}

void ResetStubState()
{
    CmdLine::Current() = CmdLine{};
    Cfg::Instance().extract.reset();
    Cfg::Instance().launch.reset();
    Cfg::Instance().title = L" Self Extractor";
}

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string SevenZipArchive(const std::vector<ArchiveItem>& items)
{
    // Item paths are UTF-8; the archive writer reads them in the thread's character set.
    const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    const locale_t previous = ::uselocale(utf8);
    struct Restore {
        locale_t utf8, previous;
        ~Restore()
        {
            ::uselocale(previous);
            ::freelocale(utf8);
        }
    } restore{utf8, previous};

    std::vector<char> buffer(1 << 20);
    size_t used = 0;
    struct archive* a = archive_write_new();
    archive_write_set_format_7zip(a);
    archive_write_open_memory(a, buffer.data(), buffer.size(), &used);
    for (const auto& item : items) {
        struct archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, item.path.c_str());
        archive_entry_set_filetype(e, item.folder ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(e, item.folder ? 0755 : item.mode);
        archive_entry_set_size(e, item.folder ? 0 : la_int64_t(item.data.size()));
        archive_entry_set_mtime(e, 1600000000, 0);
        archive_write_header(a, e);
        if (!item.folder)
            archive_write_data(a, item.data.data(), item.data.size());
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
    return std::string(buffer.data(), used);
}

RunResult RunProgram(const std::vector<std::string>& argv, const std::string& cwd,
                     const std::vector<std::string>& environment)
{
    RunResult result;
    TempFolder capture;
    const std::string outPath = capture.Str() + "/out";
    const std::string errPath = capture.Str() + "/err";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!cwd.empty())
        posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());

    // The test's entries replace the inherited ones of the same name.
    std::vector<std::string> env = environment;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const auto& own : environment)
            replaced = replaced || own.rfind(name, 0) == 0;
        if (!replaced)
            env.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (auto& a : args)
        argp.push_back(a.data());
    argp.push_back(nullptr);

    pid_t pid = -1;
    const int e = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (e != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return result;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    return result;
}

} // namespace sfxtest
