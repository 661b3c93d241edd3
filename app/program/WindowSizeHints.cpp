// The framework's X declarations (its display connection and lock) are needed here only.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "app/program/WindowSizeHints.h"

namespace varsel
{

void announceWindowSizeRules (juce::Component& window, const WindowSizeRules& rules)
{
    auto* peer = window.getPeer();
    const auto handle = peer != nullptr ? reinterpret_cast<::Window> (peer->getNativeHandle()) : ::Window (0);
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    if (handle == 0 || system == nullptr || system->getDisplay() == nullptr)
        return;

    const auto factor = peer->getPlatformScaleFactor();
    const auto physical = [factor] (int size) { return std::max (1, juce::roundToInt (size * factor)); };
    const auto bounds = peer->getBounds() * factor;

    XSizeHints hints {};
    // The place and size the framework gives with every move, kept beside the rules.
    hints.flags = USPosition | USSize | PMinSize | PMaxSize;
    hints.x = bounds.getX();
    hints.y = bounds.getY();
    hints.width = bounds.getWidth();
    hints.height = bounds.getHeight();
    hints.min_width = physical (rules.minimumWidth);
    hints.min_height = physical (rules.minimumHeight);
    hints.max_width = std::max (hints.min_width, physical (rules.maximumWidth));
    hints.max_height = std::max (hints.min_height, physical (rules.maximumHeight));
    if (rules.aspectWidth > 0 && rules.aspectHeight > 0)
    {
        hints.flags |= PAspect;
        hints.min_aspect.x = hints.max_aspect.x = rules.aspectWidth;
        hints.min_aspect.y = hints.max_aspect.y = rules.aspectHeight;
    }

    juce::XWindowSystemUtilities::ScopedXLock lock;
    auto* x = juce::X11Symbols::getInstance();
    x->xSetWMNormalHints (system->getDisplay(), handle, &hints);
    x->xFlush (system->getDisplay());
}

} // namespace varsel
