#include "stubos/CrashHandling.h"

#include "stubos/Text.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <string>
#include <sys/time.h>
#include <ucontext.h>
#include <unistd.h>

namespace stubos
{
namespace
{
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS, SIGTRAP};

std::atomic<LPTOP_LEVEL_EXCEPTION_FILTER> installedFilter{nullptr};
// A stack of its own, so that a stack overflow can still be reported.
alignas(16) char alternateStack[64 * 1024];

// Seconds the filter may take; a filter caught in a lock the crash left held must not keep a
// dead process alive.
constexpr unsigned kFilterSeconds = 10;

void OnFatalSignal(int signalNumber, siginfo_t* info, void* context)
{
    alarm(kFilterSeconds);
    if (auto filter = installedFilter.load())
    {
        EXCEPTION_POINTERS pointers{signalNumber, info, context};
        filter(&pointers);
    }
    // The normal crash handling follows: the signal again, with its default action.
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

void WriteText(int file, const char* text)
{
    std::size_t left = std::strlen(text);
    while (left > 0)
    {
        const ssize_t n = write(file, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

void WriteLine(int file, const char* format, unsigned long long value)
{
    char line[128];
    std::snprintf(line, sizeof line, format, value);
    WriteText(file, line);
}

void WriteRegisters(int file, const void* context)
{
    if (context == nullptr)
        return;
    const auto* uc = static_cast<const ucontext_t*>(context);
    WriteText(file, "\nRegisters:\n");
#if defined(__x86_64__)
    struct Register
    {
        const char* name;
        int index;
    };
    static constexpr Register kRegisters[] = {
        {"rax", REG_RAX}, {"rbx", REG_RBX}, {"rcx", REG_RCX}, {"rdx", REG_RDX}, {"rsi", REG_RSI},
        {"rdi", REG_RDI}, {"rbp", REG_RBP}, {"rsp", REG_RSP}, {"r8", REG_R8},   {"r9", REG_R9},
        {"r10", REG_R10}, {"r11", REG_R11}, {"r12", REG_R12}, {"r13", REG_R13}, {"r14", REG_R14},
        {"r15", REG_R15}, {"rip", REG_RIP}, {"eflags", REG_EFL},
    };
    for (const auto& r : kRegisters)
    {
        char line[64];
        std::snprintf(line, sizeof line, "  %-6s 0x%016llx\n", r.name,
                      static_cast<unsigned long long>(uc->uc_mcontext.gregs[r.index]));
        WriteText(file, line);
    }
#elif defined(__aarch64__)
    for (int i = 0; i < 31; ++i)
    {
        char line[64];
        std::snprintf(line, sizeof line, "  x%-5d 0x%016llx\n", i,
                      static_cast<unsigned long long>(uc->uc_mcontext.regs[i]));
        WriteText(file, line);
    }
    WriteLine(file, "  sp     0x%016llx\n", uc->uc_mcontext.sp);
    WriteLine(file, "  pc     0x%016llx\n", uc->uc_mcontext.pc);
#else
    (void)uc;
    WriteText(file, "  (not available on this processor)\n");
#endif
}

void WriteMemoryMap(int file)
{
    WriteText(file, "\nMemory map:\n");
    const int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0)
        return;
    char buffer[4096];
    for (ssize_t n; (n = read(maps, buffer, sizeof buffer)) > 0;)
        if (write(file, buffer, static_cast<std::size_t>(n)) != n)
            break;
    close(maps);
}
} // namespace

LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter)
{
    const LPTOP_LEVEL_EXCEPTION_FILTER previous = installedFilter.exchange(filter);
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);

    struct sigaction action{};
    action.sa_sigaction = &OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int s : kFatalSignals)
        sigaction(s, &action, nullptr);
    return previous;
}

BOOL MiniDumpWriteDump(HANDLE, DWORD processId, int file, DWORD dumpType,
                       const MINIDUMP_EXCEPTION_INFORMATION* exception, const void*, const void*)
{
    if (file < 0)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    WriteText(file, "Crash dump\n");
    WriteLine(file, "Process: %llu\n", processId);
    WriteLine(file, "Dump type: %llu\n", dumpType);
    if (exception != nullptr)
    {
        WriteLine(file, "Thread: %llu\n", exception->ThreadId);
        if (const EXCEPTION_POINTERS* pointers = exception->ExceptionPointers)
        {
            WriteLine(file, "Signal: %llu", static_cast<unsigned long long>(pointers->signalNumber));
            WriteText(file, " (");
            WriteText(file, sigabbrev_np(pointers->signalNumber) != nullptr ? sigabbrev_np(pointers->signalNumber) : "?");
            WriteText(file, ")\n");
            if (pointers->signalInfo != nullptr)
            {
                WriteLine(file, "Code: %llu\n", static_cast<unsigned long long>(pointers->signalInfo->si_code));
                WriteLine(file, "Address: 0x%016llx\n",
                          reinterpret_cast<unsigned long long>(pointers->signalInfo->si_addr));
            }
            WriteRegisters(file, pointers->context);
        }
    }
    WriteText(file, "\nBacktrace:\n");
    void* frames[64];
    const int depth = backtrace(frames, 64);
    backtrace_symbols_fd(frames, depth, file);
    WriteMemoryMap(file);
    return TRUE;
}

void GetLocalTime(SYSTEMTIME* time)
{
    if (time == nullptr)
        return;
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    time->wYear = static_cast<WORD>(local.tm_year + 1900);
    time->wMonth = static_cast<WORD>(local.tm_mon + 1);
    time->wDayOfWeek = static_cast<WORD>(local.tm_wday);
    time->wDay = static_cast<WORD>(local.tm_mday);
    time->wHour = static_cast<WORD>(local.tm_hour);
    time->wMinute = static_cast<WORD>(local.tm_min);
    time->wSecond = static_cast<WORD>(local.tm_sec);
    time->wMilliseconds = static_cast<WORD>(now.tv_usec / 1000);
}

int CreateFileForWriting(const wchar_t* path)
{
    std::string narrow;
    if (path == nullptr || !WideToUtf8Strict(path, narrow))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    const int file = open(narrow.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        SetLastError(ErrorFromErrno(errno));
    return file;
}

void CloseFile(int file)
{
    if (file >= 0)
        close(file);
}
} // namespace stubos
