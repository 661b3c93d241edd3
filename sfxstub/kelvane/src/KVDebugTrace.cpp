#include "kelvane/KVDebugTrace.h"

#include <stubos/DebugOutput.h>

#include <cstdarg>
#include <cstdio>

namespace kelvane
{
void KVDebugTrace(const char* format, ...)
{
    char line[kKVDebugTraceMaxChars + 1] = {};
    va_list args;
    va_start(args, format);
    // A result that does not fit is cut; a formatting error leaves what was written.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    stubos::OutputDebugStringA(line);
}
} // namespace kelvane
