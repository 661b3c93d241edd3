#include "ExitCode.h"

int ProcessExitCode(uint32_t result)
{
    if (result < kExitCodeOwnStatus)
        return static_cast<int>(result);
    if ((result & 0xFFFF0000u) == 0xEE000000u)
        return kExitCodeOwnStatus;
    if ((result & 0xFFFF0000u) == 0xE0010000u)
        return kExitCodeLibraryError;
    if ((result & 0x80000000u) != 0)
        return kExitCodeHresult;
    return kExitCodeOther;
}

int ReportProcessExitCode(uint32_t result, std::FILE* out)
{
    if (result >= kExitCodeOwnStatus) {
        std::fprintf(out, "kv-sfxstub: exit code 0x%08X\n", result);
        std::fflush(out);
    }
    return ProcessExitCode(result);
}
