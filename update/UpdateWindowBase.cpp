#include "update/UpdateWindowBase.h"

#include "update/UpdatePages.h"

namespace varsel::update
{

UpdateWindowBase::UpdateWindowBase()
    : juce::DocumentWindow (TRANS (texts::windowTitle),
                            juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                            0, true)
{
    setUsingNativeTitleBar (true);
    setResizable (false, false);
    centreWithSize (420, 190);
}

UpdateWindowBase::~UpdateWindowBase() = default;

void UpdateWindowBase::showPage (juce::Component* page, bool owned)
{
    if (owned)
        setContentOwned (page, false);
    else
        setContentNonOwned (page, false);
    setVisible (true);
    enterModalState (true, nullptr, false);
}

} // namespace varsel::update
