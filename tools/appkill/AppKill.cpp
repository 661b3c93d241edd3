#include "AppKill.h"

#include <toolhelp-proc/ToolHelp.h>

namespace varsel::tools
{

int endMainProgramInstances()
{
    using namespace toolhelp;

    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPALL, 0);
    if (snapshot == INVALID_HANDLE_VALUE || snapshot == nullptr)
        return 0;

    int ended = 0;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(PROCESSENTRY32W);
    for (bool more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    {
        // Bounded by the field, whatever the snapshot put there.
        std::u16string_view name(entry.szExeFile, MAX_PATH);
        if (name.substr(0, name.find(u'\0')) != kMainProgramExeName)
            continue;
        HANDLE process = OpenProcess(PROCESS_TERMINATE, false, entry.th32ProcessID);
        if (process == nullptr)
            continue;
        if (TerminateProcess(process, kEndedExitCode))
            ++ended;
        CloseHandle(process);
    }
    CloseHandle(snapshot);
    return ended;
}

} // namespace varsel::tools
