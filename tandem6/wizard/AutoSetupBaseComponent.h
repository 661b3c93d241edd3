#pragma once

#include <controls/DeviceRoot.h>
#include <controls/Indicators.h>
#include <controls/Panels.h>
#include <controls/TextButtons.h>
#include <controls/Windows.h>
#include <params/Binding.h>
#include <params/Identity.h>

#include <memory>
#include <vector>

namespace varsel::component::tandem6
{

class AutoSetupPanel;

// The auto-setup wizard of one input: the page machine with its history, the "Back"
// button and the information bar. Pages read and write the input's properties by
// paths relative to the opening strip, whose identity is this component's parent.
class AutoSetupBaseComponent : public Component, public DeviceRootReferrer, public ref::Identity
{
public:
    AutoSetupBaseComponent (ref::Identity& stripIdentity, DeviceRoot* deviceRoot);
    ~AutoSetupBaseComponent() override;

    static constexpr int pageCount = 9;
    enum PageIndex
    {
        connectPage = 0,
        advancedOrBasicPage,
        singOrTalkPage,
        lowCutPage,
        soundTestPage,
        compressorPage,
        expanderPage,
        ambientNoiseTestPage,
        confirmationPage
    };

    // "Back": the most recent page of the history, or page 0 when it is empty.
    void goBack();
    // Moves to the page, remembering the current one; the page already shown changes nothing.
    void goToPage (int index);
    // Moves to the next page, remembering the current one.
    void nextPage();
    // Makes and shows a new page object for currentPage; nothing for an index out of range.
    void showCurrentPage();
    // Replaces the shown page and binds the new one to the device tree.
    void setPage (std::unique_ptr<AutoSetupPanel> page, bool showBackButton);

    void paint (juce::Graphics&) override;
    void resized() override;

    // The clock the measurement pages' countdowns read (the framework's millisecond
    // counter unless replaced before the page is shown).
    RoundCountdownTimerWidget::Clock countdownClock;

    bool advancedMode = false;
    int currentPage = 0;
    std::vector<int> pageHistory;
    VarselTextButton backButton;
    InformationBar informationBar;
    std::unique_ptr<AutoSetupPanel> page;
};

// The window of the wizard; it owns its content and deletes itself when closed.
class AutoSetupWindow : public PopupWindow
{
public:
    AutoSetupWindow (const juce::String& title, std::unique_ptr<AutoSetupBaseComponent> content);
    ~AutoSetupWindow() override;

    AutoSetupBaseComponent* getWizard() const;
};

// Opens the wizard for a strip into the screen's one wizard slot: a wizard already
// open there (from either input) is deleted first. The new content is bound to the
// screen's device tree. Returns the new window.
template <typename Slot>
AutoSetupWindow& openAutoSetupWindow (Slot& slot, ref::Identity& stripIdentity, DeviceRoot* deviceRoot,
                                      const juce::String& title)
{
    auto* window = new AutoSetupWindow (title, std::make_unique<AutoSetupBaseComponent> (stripIdentity, deviceRoot));
    slot.reset (window);
    if (deviceRoot != nullptr && deviceRoot->getDeviceTree().root != nullptr)
        ref::bindComponentTree (window->getWizard(), deviceRoot->getDeviceTree().root.get());
    return *window;
}

// A page of the wizard: its picture fills the page, with a title and an optional subtitle.
class AutoSetupPanel : public Picture
{
public:
    AutoSetupPanel (AutoSetupBaseComponent* owner, MultiRes images, const juce::String& title, const juce::String& subtitle);
    ~AutoSetupPanel() override;

    // Places the title and subtitle and returns the area for the page's own content.
    juce::Rectangle<int> layoutAreas();

    void goToPage (int index);
    void nextPage();

    AutoSetupBaseComponent* owner;
    juce::Label titleLabel;
    juce::Label subtitleLabel;
};

} // namespace varsel::component::tandem6
