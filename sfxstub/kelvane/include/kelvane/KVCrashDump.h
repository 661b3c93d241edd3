#pragma once

#include <stubos/CrashHandling.h>

namespace kelvane
{
// Where crash dumps go. Written once at start, before any second thread exists.
struct KVCrashDumpSettings
{
    // First part of the dump file name.
    wchar_t filePrefix[260];
    // Folder, may hold %NAME% references; a sub-folder of the special folder when csidl is set.
    wchar_t folder[260];
    // A shell special-folder number, -1 for none.
    int csidl;
};

// The process's dump settings (all empty, csidl -1, until the program fills them).
extern KVCrashDumpSettings kvCrashDumpSettings;

// The unhandled-exception filter: writes "<folder>/<prefix>_YYYYMMDDhhmmss.dmp" and lets the
// normal crash handling go on (always returns 0).
stubos::LONG KVCrashDumpFilter(stubos::EXCEPTION_POINTERS* exception);
} // namespace kelvane
