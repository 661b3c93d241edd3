#pragma once

namespace kelvane
{
// Longest trace line; longer texts are cut.
inline constexpr int kKVDebugTraceMaxChars = 511;

// Formats printf-style and sends the line to the debugger output.
void KVDebugTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
} // namespace kelvane
