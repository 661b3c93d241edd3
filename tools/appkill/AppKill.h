#pragma once

#include <cstdint>
#include <string_view>

namespace varsel::tools
{

// File name of the main program's executable, compared exactly (letter case included).
inline constexpr std::u16string_view kMainProgramExeName = u"VARSEL ZENTROP 3.exe";

// Exit code given to each instance ended.
inline constexpr std::uint32_t kEndedExitCode = 9;

// Ends every running process whose executable is the main program's; returns how many were
// ended. Processes that cannot be opened are skipped; a snapshot that cannot be taken ends
// nothing.
int endMainProgramInstances();

} // namespace varsel::tools
