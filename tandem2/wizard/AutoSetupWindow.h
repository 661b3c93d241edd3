#pragma once

#include <controls/DeviceRoot.h>
#include <controls/Indicators.h>
#include <controls/Panels.h>
#include <controls/TextButtons.h>
#include <controls/Windows.h>
#include <params/Identity.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace varsel::component::tandem2
{

class AutoSetupBaseComponent;

// Page indices of the wizard.
namespace page
{
inline constexpr std::uint32_t connect = 0, phantomPower = 1, lowCutMicrophone = 2, lowCutInstrument = 3, soundTest = 4,
                               preamp = 5, compressor = 6, expander = 7, ambientNoise = 8, clipguard = 9, confirmation = 10;
} // namespace page

// The wizard's stored answer: which input or inputs it sets up.
namespace applyto
{
inline constexpr std::uint32_t microphone = 0, instrument = 1, both = 2;
} // namespace applyto

// The relative path group/property of a wizard page.
ref::IdentityPath groupPath (const juce::Identifier& group, const juce::Identifier& property);
// Writes a value through a binder's property at the path; nothing when it is not bound.
void setPathValue (const ref::ListeningPropertyBinder& binder, const ref::IdentityPath& path, const juce::var& value);
// The current value of the binder's property at the path; void when it is not bound.
juce::var getPathValue (const ref::ListeningPropertyBinder& binder, const ref::IdentityPath& path);

// The wizard's top-level window. Deleting it ends the wizard: the device leaves its
// measurement mode, the screen's overlay goes and inputs left half-measured get their
// mute and gain back.
class AutoSetupWindow : public PopupWindow, public DeviceRootReferrer
{
public:
    AutoSetupWindow (const juce::String& title, std::unique_ptr<AutoSetupBaseComponent> content, DeviceRoot* root);
    ~AutoSetupWindow() override;

    // Closes the window after the current event, so no click handler deletes its own window.
    void closeButtonPressed() override;

    AutoSetupBaseComponent& getBase() const;
};

// Opens a new wizard into `handle`. A wizard still open is closed first, so its end of
// the measurement mode reaches the device before the new one begins it.
void openAutoSetupWindow (OwningSafePointer<AutoSetupWindow>& handle, ref::Identity* openerIdentity, DeviceRoot* root);

// Deletes a window after the current event, unless it is gone by then.
void deleteWindowLater (juce::Component* window);

// The wizard's content: the page sequence with its history, the Back button and the
// message strip.
class AutoSetupBaseComponent : public Component, public DeviceRootReferrer, public ref::Identity
{
public:
    AutoSetupBaseComponent (ref::Identity* openerIdentity, DeviceRoot* root);
    ~AutoSetupBaseComponent() override;

    void showCurrentPage();
    void setPage (std::unique_ptr<juce::Component> page, bool showBack);
    void goToPage (int index);
    void nextPage();
    void goBack();
    void showMessage (const juce::String& text);
    void clearMessage();

    // The input's mute and gain as they were before a measurement page first changed them.
    void rememberInput (int input, const juce::var& mute, const juce::var& gain);
    // "Finish": the settings stay and the window closes.
    void finishWizard();
    // The closing steps; run once, by the window's destructor.
    void endWizard();

    // True while the device runs at 96 kHz, where it has no compressor or denoise.
    bool isHighSampleRate() const;

    void resized() override;
    void paint (juce::Graphics&) override;

    std::uint32_t currentPage = page::connect;
    std::vector<std::uint32_t> pageHistory;
    VarselTextButton backButton;
    InformationBar messageBar { false };
    std::unique_ptr<juce::Component> currentPanel;
    std::uint32_t applyTo = applyto::microphone;
    // The clock of the pages' countdowns; the framework's millisecond counter when empty.
    RoundCountdownTimerWidget::Clock countdownClock;

    // The device values the frame itself reads and restores.
    class DeviceAccess : public juce::Component, public ref::ListeningPropertyBinder
    {
    public:
        DeviceAccess();
    };
    DeviceAccess deviceAccess;

    struct SavedInput
    {
        bool saved = false;
        juce::var mute;
        juce::var gain;
    };
    SavedInput savedInputs[2];
    bool finished = false;
    bool ended = false;

private:
    // The screen as a component, to tell whether it still exists when the wizard ends.
    juce::Component::SafePointer<juce::Component> screen;
};

// The base of every page: a full-page picture with a title and a subtitle.
class AutoSetupPanel : public Picture
{
public:
    AutoSetupPanel (AutoSetupBaseComponent* owner, MultiRes background, const juce::String& title,
                    const juce::String& subtitle);
    ~AutoSetupPanel() override;

    AutoSetupBaseComponent* getOwner() const { return owner; }
    std::uint32_t getApplyTo() const { return owner != nullptr ? owner->applyTo : applyto::microphone; }
    void goToPage (int index);
    void nextPage();
    // Lays out title and subtitle; returns the area left for the page's own controls.
    juce::Rectangle<int> getContentArea();
    void setSubtitle (const juce::String& text);

    AutoSetupBaseComponent* owner;
    juce::Label titleLabel;
    juce::Label subtitleLabel;
};

} // namespace varsel::component::tandem2
