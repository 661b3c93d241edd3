#include <toolhelp-proc/ToolHelp.h>

#include "ProcScan.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <string>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace toolhelp
{
namespace
{

thread_local std::uint32_t lastError = ERROR_SUCCESS;

bool fail(std::uint32_t error)
{
    lastError = error;
    return false;
}

HANDLE failHandle(std::uint32_t error, HANDLE result)
{
    lastError = error;
    return result;
}

constexpr std::uint32_t kObjectMagic = 0x4B4F424A; // "KOBJ"

// Base of everything a HANDLE points at.
struct KernelObject
{
    std::uint32_t magic = kObjectMagic;
    virtual ~KernelObject() { magic = 0; }
};

struct Snapshot : KernelObject
{
    std::vector<ProcProcess> processes;
    // Executable names of `processes`, converted when the snapshot is taken.
    std::vector<std::u16string> exeNames;
    std::size_t next = 0;
};

// An opened process: a pidfd where the kernel has them, else the bare pid.
struct Process : KernelObject
{
    std::uint32_t pid = 0;
    int pidfd = -1;
    std::uint32_t access = 0;
    ~Process() override
    {
        if (pidfd >= 0)
            ::close(pidfd);
    }
};

template <typename T>
T* objectOf(HANDLE handle)
{
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return nullptr;
    auto* object = static_cast<KernelObject*>(handle);
    return object->magic == kObjectMagic ? dynamic_cast<T*>(object) : nullptr;
}

std::optional<std::uint32_t> scopePid()
{
    const char* text = std::getenv("VARSEL_PROC_SCOPE_PID");
    if (text == nullptr || *text == '\0')
        return std::nullopt;
    char* end = nullptr;
    unsigned long value = std::strtoul(text, &end, 10);
    // A scope that cannot be read must not widen to the whole machine.
    return (*end == '\0' && value > 0 && value <= UINT32_MAX) ? static_cast<std::uint32_t>(value) : UINT32_MAX;
}

bool fillEntry(Snapshot& snapshot, PROCESSENTRY32W* entry)
{
    if (entry == nullptr || entry->dwSize < sizeof(PROCESSENTRY32W))
        return fail(ERROR_BAD_LENGTH);
    if (snapshot.next >= snapshot.processes.size())
        return fail(ERROR_NO_MORE_FILES);
    const ProcProcess& process = snapshot.processes[snapshot.next];
    const std::u16string& name = snapshot.exeNames[snapshot.next];
    ++snapshot.next;

    const std::uint32_t size = entry->dwSize;
    *entry = PROCESSENTRY32W{};
    entry->dwSize = size;
    entry->th32ProcessID = process.pid;
    entry->cntThreads = process.threads;
    entry->th32ParentProcessID = process.parentPid;
    entry->pcPriClassBase = 8;
    auto length = std::min(name.size(), MAX_PATH - 1);
    std::copy_n(name.begin(), length, entry->szExeFile);
    entry->szExeFile[length] = u'\0';
    lastError = ERROR_SUCCESS;
    return true;
}

int openPidfd(std::uint32_t pid)
{
    return static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0u));
}

int signalProcess(const Process& process, int signal)
{
    if (process.pidfd >= 0)
        return static_cast<int>(::syscall(SYS_pidfd_send_signal, process.pidfd, signal, nullptr, 0u));
    return ::kill(static_cast<pid_t>(process.pid), signal);
}

std::uint32_t errorOfErrno(int error)
{
    return error == EPERM || error == EACCES ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER;
}

} // namespace

HANDLE CreateToolhelp32Snapshot(std::uint32_t flags, std::uint32_t processId)
{
    (void) processId; // only module and heap lists are per process, and /proc has none of them
    // Nothing may escape through this C-shaped boundary: a failure is an invalid handle.
    try
    {
        auto snapshot = std::make_unique<Snapshot>();
        if ((flags & TH32CS_SNAPPROCESS) != 0)
        {
            auto processes = scanProcesses("/proc");
            if (!processes)
                return failHandle(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
            if (auto scope = scopePid())
                processes = keepDescendants(std::move(*processes), *scope);
            snapshot->processes = std::move(*processes);
            for (const auto& process : snapshot->processes)
                snapshot->exeNames.push_back(utf8ToUtf16(process.exeName));
        }
        lastError = ERROR_SUCCESS;
        return static_cast<KernelObject*>(snapshot.release());
    }
    catch (const std::exception&)
    {
        return failHandle(ERROR_NOT_ENOUGH_MEMORY, INVALID_HANDLE_VALUE);
    }
}

bool Process32FirstW(HANDLE handle, PROCESSENTRY32W* entry)
{
    auto* snapshot = objectOf<Snapshot>(handle);
    if (snapshot == nullptr)
        return fail(ERROR_INVALID_HANDLE);
    snapshot->next = 0;
    return fillEntry(*snapshot, entry);
}

bool Process32NextW(HANDLE handle, PROCESSENTRY32W* entry)
{
    auto* snapshot = objectOf<Snapshot>(handle);
    if (snapshot == nullptr)
        return fail(ERROR_INVALID_HANDLE);
    return fillEntry(*snapshot, entry);
}

HANDLE OpenProcess(std::uint32_t desiredAccess, bool inheritHandle, std::uint32_t processId)
{
    if (processId == 0 || processId > static_cast<std::uint32_t>(INT32_MAX))
        return failHandle(ERROR_INVALID_PARAMETER, nullptr);

    std::unique_ptr<Process> process(new (std::nothrow) Process);
    if (!process)
        return failHandle(ERROR_NOT_ENOUGH_MEMORY, nullptr);
    process->pid = processId;
    process->access = desiredAccess;
    process->pidfd = openPidfd(processId);
    if (process->pidfd < 0 && errno != ENOSYS)
        return failHandle(errorOfErrno(errno), nullptr);

    // Signal 0 asks the kernel whether we may signal the process at all.
    if ((desiredAccess & PROCESS_TERMINATE) != 0 && signalProcess(*process, 0) != 0)
        return failHandle(errorOfErrno(errno), nullptr);
    if (process->pidfd >= 0 && inheritHandle)
        ::fcntl(process->pidfd, F_SETFD, 0);

    lastError = ERROR_SUCCESS;
    return static_cast<KernelObject*>(process.release());
}

bool TerminateProcess(HANDLE handle, std::uint32_t exitCode)
{
    (void) exitCode; // see the header: the process ends with SIGKILL
    auto* process = objectOf<Process>(handle);
    if (process == nullptr)
        return fail(ERROR_INVALID_HANDLE);
    if ((process->access & PROCESS_TERMINATE) == 0)
        return fail(ERROR_ACCESS_DENIED);
    if (signalProcess(*process, SIGKILL) != 0)
        return fail(ERROR_ACCESS_DENIED);
    lastError = ERROR_SUCCESS;
    return true;
}

bool CloseHandle(HANDLE handle)
{
    auto* object = objectOf<KernelObject>(handle);
    if (object == nullptr)
        return fail(ERROR_INVALID_HANDLE);
    std::unique_ptr<KernelObject> owned(object);
    lastError = ERROR_SUCCESS;
    return true;
}

std::uint32_t GetLastError()
{
    return lastError;
}

} // namespace toolhelp
