#include <X11/Xlib.h>

#include <initializer_list>

namespace zt::test
{

void* openWindowManagerAtoms()
{
    auto* display = XOpenDisplay (nullptr);
    if (display != nullptr)
        for (const char* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_STATE", "WM_CHANGE_STATE" })
            XInternAtom (display, name, False);
    return display;
}

void closeWindowManagerAtoms (void* connection)
{
    if (connection != nullptr)
        XCloseDisplay (static_cast<Display*> (connection));
}

} // namespace zt::test
