#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace varsel::update
{

// The modal "Software update" window of both update roads: 420 x 190, centred, no
// title-bar buttons, so it ends only through its page.
class UpdateWindowBase : public juce::DocumentWindow
{
public:
    UpdateWindowBase();
    ~UpdateWindowBase() override;

    // Makes `page` the content (owned by the window unless `owned` is false) and shows
    // the window modally.
    void showPage (juce::Component* page, bool owned = true);

    // Closing from outside the page (a window manager's close) leaves it open.
    void closeButtonPressed() override {}
};

} // namespace varsel::update
