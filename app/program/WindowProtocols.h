#pragma once

namespace varsel
{

// Makes sure the X server knows the window-protocol atoms (WM_PROTOCOLS, WM_DELETE_WINDOW, ...)
// before the framework opens its display. The framework names a window's protocols only with
// atoms that already exist; on a server that never had a window manager they do not, and a
// window manager started later can then only end the program to close one of its windows.
// Does nothing without a display.
void prepareWindowProtocols();

} // namespace varsel
