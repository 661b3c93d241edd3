#pragma once

// The single-instance token: names the program's inter-process lock, and a copy started with
// exactly this text as its whole command line runs beside a copy that holds the lock (the
// relaunch after an update and the downloaded installer pass it).
namespace varsel
{

inline constexpr const char* instanceToken = "BF09AE48-3192-4A27-AF21-6D9EAA5D5015";

} // namespace varsel
