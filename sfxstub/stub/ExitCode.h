#pragma once

#include <cstdint>
#include <cstdio>

// A process exit code carries 8 bits here, the stub's result 32. Results below 250
// (success, most Windows errors, most program exit codes) are the exit code itself.
// Every other result is printed on standard error as "kv-sfxstub: exit code 0x%08X"
// and the exit code names its kind:
//   250  own status 0xEE00xxxx
//   251  C library error 0xE001xxxx
//   252  other value with the high bit set (an HRESULT)
//   253  any other value (a larger Windows error or program exit code, such as 3010)
inline constexpr uint32_t kExitCodeOwnStatus = 250;
inline constexpr uint32_t kExitCodeLibraryError = 251;
inline constexpr uint32_t kExitCodeHresult = 252;
inline constexpr uint32_t kExitCodeOther = 253;

// The process exit code for a result.
int ProcessExitCode(uint32_t result);

// ProcessExitCode, printing the full result to `out` when it does not fit.
int ReportProcessExitCode(uint32_t result, std::FILE* out);
