// The framework's X declarations (its display connection, lock and entry points) are needed
// here only.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "app/program/WindowSizeHints.h"

#include <map>

namespace varsel
{

namespace
{

using SetSizeHints = void (*) (::Display*, ::Window, XSizeHints*);

// The framework's own way to the X library's call, once ours stands in its place.
SetSizeHints frameworkSetSizeHints = nullptr;

// The rules of each window that has them, in physical pixels. The message thread alone
// touches the windows, and with them this.
std::map<::Window, WindowSizeRules>& rulesByWindow()
{
    static std::map<::Window, WindowSizeRules> rules;
    return rules;
}

// The framework names a window's place and size anew whenever it moves the window, and again
// when it makes a new image to draw into (after a few idle seconds): each time in a record of
// its own that leaves out the limits and the shape. So every record it writes for a window
// with rules gets them added.
void setSizeHintsWithRules (::Display* display, ::Window window, XSizeHints* given)
{
    const auto& all = rulesByWindow();
    const auto found = all.find (window);
    if (found == all.end() || given == nullptr)
    {
        frameworkSetSizeHints (display, window, given);
        return;
    }
    const auto& rules = found->second;
    XSizeHints hints = *given;
    hints.flags = (hints.flags & ~(PMinSize | PMaxSize | PAspect)) | PMinSize | PMaxSize;
    hints.min_width = rules.minimumWidth;
    hints.min_height = rules.minimumHeight;
    hints.max_width = rules.maximumWidth;
    hints.max_height = rules.maximumHeight;
    if (rules.aspectWidth > 0 && rules.aspectHeight > 0)
    {
        hints.flags |= PAspect;
        hints.min_aspect.x = hints.max_aspect.x = rules.aspectWidth;
        hints.min_aspect.y = hints.max_aspect.y = rules.aspectHeight;
    }
    frameworkSetSizeHints (display, window, &hints);
}

::Window nativeWindowOf (juce::Component& window)
{
    auto* peer = window.getPeer();
    return peer != nullptr ? reinterpret_cast<::Window> (peer->getNativeHandle()) : ::Window (0);
}

} // namespace

void announceWindowSizeRules (juce::Component& window, const WindowSizeRules& rules)
{
    auto* peer = window.getPeer();
    const auto handle = nativeWindowOf (window);
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    if (handle == 0 || system == nullptr || system->getDisplay() == nullptr)
        return;

    auto* x = juce::X11Symbols::getInstance();
    if (x->xSetWMNormalHints != &setSizeHintsWithRules)
    {
        frameworkSetSizeHints = x->xSetWMNormalHints;
        x->xSetWMNormalHints = &setSizeHintsWithRules;
    }

    const auto factor = peer->getPlatformScaleFactor();
    const auto physical = [factor] (int size) { return std::max (1, juce::roundToInt (size * factor)); };
    WindowSizeRules physicalRules = rules;
    physicalRules.minimumWidth = physical (rules.minimumWidth);
    physicalRules.minimumHeight = physical (rules.minimumHeight);
    physicalRules.maximumWidth = std::max (physicalRules.minimumWidth, physical (rules.maximumWidth));
    physicalRules.maximumHeight = std::max (physicalRules.minimumHeight, physical (rules.maximumHeight));
    rulesByWindow()[handle] = physicalRules;

    // The place and size as the framework names them, with the rules.
    const auto bounds = peer->getBounds() * factor;
    XSizeHints hints {};
    hints.flags = USPosition | USSize;
    hints.x = bounds.getX();
    hints.y = bounds.getY();
    hints.width = bounds.getWidth();
    hints.height = bounds.getHeight();

    juce::XWindowSystemUtilities::ScopedXLock lock;
    x->xSetWMNormalHints (system->getDisplay(), handle, &hints);
    x->xFlush (system->getDisplay());
}

void forgetWindowSizeRules (juce::Component& window)
{
    if (const auto handle = nativeWindowOf (window); handle != 0)
        rulesByWindow().erase (handle);
}

} // namespace varsel
