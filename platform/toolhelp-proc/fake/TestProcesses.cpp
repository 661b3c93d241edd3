#include <toolhelp-proc/TestProcesses.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace toolhelp
{
namespace
{

namespace fs = std::filesystem;

fs::path sleepProgram()
{
    for (const char* candidate : {"/bin/sleep", "/usr/bin/sleep"})
        if (::access(candidate, X_OK) == 0)
            return candidate;
    throw std::runtime_error("no sleep program to copy");
}

pid_t spawn(const std::string& program, std::vector<std::string> args, const std::vector<std::string>& env)
{
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envCopy = env;
    std::vector<char*> envp;
    for (auto& e : envCopy)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns only after the new program has been loaded.
    int error = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data());
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "cannot start " + program);
    return pid;
}

std::vector<std::string> currentEnvironment()
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        env.emplace_back(*e);
    return env;
}

} // namespace

TestProcesses::TestProcesses()
{
    std::string pattern = (fs::temp_directory_path() / "test-processes-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    folder_ = pattern;
}

TestProcesses::~TestProcesses()
{
    for (pid_t pid : running_)
    {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

pid_t TestProcesses::start(const std::filesystem::path& relativePath, const std::string& argv0)
{
    const auto path = folder_ / relativePath;
    if (!fs::exists(path))
    {
        fs::create_directories(path.parent_path());
        fs::copy_file(sleepProgram(), path);
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
    }
    pid_t pid = spawn(path.string(), {argv0.empty() ? path.filename().string() : argv0, "120"}, currentEnvironment());
    running_.push_back(pid);
    return pid;
}

int TestProcesses::run(const std::string& program, const std::string& extraEnvironment)
{
    auto env = currentEnvironment();
    const auto name = extraEnvironment.substr(0, extraEnvironment.find('=') + 1);
    std::erase_if(env, [&](const std::string& e) { return e.starts_with(name); });
    env.push_back(extraEnvironment);
    pid_t pid = spawn(program, {program}, env);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

int TestProcesses::endAndReap(pid_t pid)
{
    auto it = std::find(running_.begin(), running_.end(), pid);
    if (it == running_.end())
        throw std::invalid_argument("not a running test process");
    running_.erase(it);
    ::kill(pid, SIGTERM);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        throw std::runtime_error("cannot reap a test process");
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

} // namespace toolhelp
