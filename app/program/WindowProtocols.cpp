#include "app/program/WindowProtocols.h"

#include <X11/Xlib.h>

#include <initializer_list>

namespace varsel
{

void prepareWindowProtocols()
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return;
    for (const char* name : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING" })
        XInternAtom (display, name, False);
    XCloseDisplay (display);
}

} // namespace varsel
