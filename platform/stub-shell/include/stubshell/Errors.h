#pragma once

#include <cstdint>

namespace stubshell {

// Windows error numbers the stand-ins report, so callers see the codes they expect.
namespace winerr {
inline constexpr uint32_t kFileNotFound = 2;
inline constexpr uint32_t kPathNotFound = 3;
inline constexpr uint32_t kAccessDenied = 5;
inline constexpr uint32_t kNotEnoughMemory = 8;
inline constexpr uint32_t kInvalidData = 13;
inline constexpr uint32_t kWriteProtect = 19;
inline constexpr uint32_t kHandleEof = 38;
inline constexpr uint32_t kFileExists = 80;
inline constexpr uint32_t kInvalidParameter = 87;
inline constexpr uint32_t kDiskFull = 112;
inline constexpr uint32_t kDirNotEmpty = 145;
inline constexpr uint32_t kBadPathName = 161;
inline constexpr uint32_t kAlreadyExists = 183;
inline constexpr uint32_t kBadExeFormat = 193;
inline constexpr uint32_t kFilenameTooLong = 206;
inline constexpr uint32_t kStillActive = 259;
inline constexpr uint32_t kDirectory = 267;
inline constexpr uint32_t kCancelled = 1223;
inline constexpr uint32_t kResourceDataNotFound = 1812;
inline constexpr uint32_t kResourceTypeNotFound = 1813;
inline constexpr uint32_t kResourceNameNotFound = 1814;
inline constexpr uint32_t kResourceLangNotFound = 1815;
} // namespace winerr

// The Windows error of a failed C library call, as the other stand-ins of the stub report it.
uint32_t StatusFromErrno(int error);

} // namespace stubshell
