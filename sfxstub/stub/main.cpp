// kv-sfxstub: the self-extracting installer stub.

#include "App.h"
#include "CmdLine.h"
#include "Dialogs.h"
#include "ElevatedStatus.h"
#include "ExitCode.h"

#include <kelvane/KVCrashDump.h>
#include <kelvane/KVText.h>

#include <stubshell/CommandLine.h>

#include <cwchar>

namespace {

void InstallCrashDumps()
{
    std::wcsncpy(kelvane::kvCrashDumpSettings.filePrefix, L"kv-sfxstub", 259);
    std::wcsncpy(kelvane::kvCrashDumpSettings.folder, L"%TEMP%", 259);
    kelvane::kvCrashDumpSettings.csidl = -1;
    stubos::SetUnhandledExceptionFilter(&kelvane::KVCrashDumpFilter);
}

// The elevated copy hands its whole result back to the copy that started it, also when
// its command line fails after --internal and --target were read.
void HandBackElevatedStatus(uint32_t result)
{
    const CmdLine& cmd = CmdLine::Current();
    if (cmd.internalMode == CmdLine::InternalOn && !cmd.target.IsEmpty())
        WriteElevatedStatus(kelvane::KVWideToUtf8(cmd.target.c_str()), result);
}

int Run(int argc, char** argv)
{
    InstallCrashDumps();

    stubshell::SetProcessCommandLine(argc, argv);
    if (CmdLine::Parse() != kelvane::KV_OK) {
        ReportStatus(kelvane::KV_E_COMMAND_LINE);
        HandBackElevatedStatus(kelvane::KV_E_COMMAND_LINE);
        return ReportProcessExitCode(kelvane::KV_E_COMMAND_LINE, stderr);
    }

    uint32_t exitCode = 0;
    kelvane::KVStatus status = kelvane::KV_OK;
    {
        App app;
        status = app.Run(exitCode);
    }
    ReportStatus(status);

    const uint32_t result = status != kelvane::KV_OK ? status : exitCode;
    HandBackElevatedStatus(result);
    return ReportProcessExitCode(result, stderr);
}

} // namespace

int main(int argc, char** argv)
{
    // Every operation reports through its status; anything thrown all the same ends the
    // run with the generic failure instead of an abort.
    try {
        return Run(argc, argv);
    } catch (...) {
        ReportStatus(kelvane::KV_E_FAILURE);
        return ReportProcessExitCode(kelvane::KV_E_FAILURE, stderr);
    }
}
