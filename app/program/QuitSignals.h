#pragma once

#include <functional>

namespace varsel
{

// Turns SIGTERM, SIGINT and SIGHUP (the desktop's session end, a terminal closing, a kill)
// into a call on the message thread, so the program quits through its normal shut-down.
void installQuitSignals (std::function<void()> onQuit);
void removeQuitSignals();

} // namespace varsel
