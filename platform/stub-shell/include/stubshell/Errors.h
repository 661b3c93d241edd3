#pragma once

#include <cstdint>

namespace stubshell {

// Windows error numbers the stand-ins report that stubos/WinTypes.h does not name, so
// callers see the codes they expect.
namespace winerr {
inline constexpr uint32_t kInvalidData = 13;
inline constexpr uint32_t kHandleEof = 38;
inline constexpr uint32_t kBadExeFormat = 193;
inline constexpr uint32_t kResourceTypeNotFound = 1813;
inline constexpr uint32_t kResourceNameNotFound = 1814;
inline constexpr uint32_t kResourceLangNotFound = 1815;
} // namespace winerr

// The Windows error of a failed C library call, as the other stand-ins of the stub report it.
uint32_t StatusFromErrno(int error);

} // namespace stubshell
