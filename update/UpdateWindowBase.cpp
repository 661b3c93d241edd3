#include "update/UpdateWindowBase.h"

#include "update/UpdatePages.h"

#include <controls/Windows.h>

namespace varsel::update
{

UpdateWindowBase::UpdateWindowBase()
    : juce::DocumentWindow (TRANS (texts::windowTitle),
                            juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                            0, false)
{
    setUsingNativeTitleBar (true);
    setResizable (false, false);
    centreWithSize (420, 190);
    // The native window is made only now, at its size and place: one made before the title
    // bar is switched would be shown at once at the framework's smallest size in the corner.
    addToDesktop();
}

UpdateWindowBase::~UpdateWindowBase() = default;

void UpdateWindowBase::showPage (juce::Component* page, bool owned)
{
    if (owned)
        setContentOwned (page, false);
    else
        setContentNonOwned (page, false);
    setVisible (true);
    component::showAtItsPlace (*this);
    enterModalState (true, nullptr, false);
}

} // namespace varsel::update
