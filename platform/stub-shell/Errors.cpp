#include "stubshell/Errors.h"

#include <stubos/WinTypes.h>

#include <cerrno>

namespace stubshell {

uint32_t StatusFromErrno(int error)
{
    // A file that is no program is the one case the shared table does not know.
    if (error == ENOEXEC)
        return winerr::kBadExeFormat;
    return stubos::ErrorFromErrno(error);
}

} // namespace stubshell
