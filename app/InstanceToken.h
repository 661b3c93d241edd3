#pragma once

// The single-instance token: names the program's inter-process lock, and a copy started with
// exactly this text as its whole command line runs beside a copy that holds the lock (the
// relaunch after an update and the downloaded installer pass it).
namespace varsel
{

inline constexpr const char* instanceToken = "3f6d2a8e-51c4-4b07-9e1a-c8d24f7b6a93";

} // namespace varsel
