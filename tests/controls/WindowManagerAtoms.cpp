#include <X11/Xlib.h>

#include <initializer_list>

namespace zt::test
{

namespace
{

XErrorHandler defaultErrorHandler = nullptr;

// Windows the framework has just destroyed can still be named by a request already on
// its way (there is no window manager between them here); such an answer must not end the
// test process. Every other error goes to Xlib's own handler.
int ignoreWindowsAlreadyGone (Display* display, XErrorEvent* event)
{
    if (event->error_code == BadWindow || event->error_code == BadDrawable)
        return 0;
    return defaultErrorHandler != nullptr ? defaultErrorHandler (display, event) : 0;
}

// Installed before the framework opens its display: the framework puts back whatever
// handler it found when it closes the display again.
const bool errorHandlerInstalled = [] {
    defaultErrorHandler = XSetErrorHandler (ignoreWindowsAlreadyGone);
    return true;
}();

} // namespace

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
