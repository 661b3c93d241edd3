#pragma once

#include "controls/DeviceRoot.h"
#include "controls/Panels.h"
#include "controls/TextButtons.h"
#include "update/Update.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace varsel::update
{

// Texts of the update windows that more than one page shows.
namespace texts
{
inline constexpr const char* windowTitle = "Software update";
inline constexpr const char* doNotUnplug = "Please do not unplug your device or close the\napplication until the update is complete.";
inline constexpr const char* fileInvalid = "Firmware file is invalid";
inline constexpr const char* notForThisDevice = "Firmware is not meant for this device.";
inline constexpr const char* writeFailed = "Firmware download failed.";
inline constexpr const char* downloadDamaged = "The downloaded update is damaged and was deleted.\nPlease try again later...";
inline constexpr const char* errorOccurred = "Error occurred!";
inline constexpr const char* downloadFailed = "Download of updates failed! Please try again later...";
inline constexpr const char* deviceGone = "The device was disconnected. Please reconnect it\nand check for updates again.";
inline constexpr const char* checkFailedTitle = "Update check failed:";
inline constexpr const char* serverUnreachable = "The update server could not be reached.\nPlease try again later.";
inline constexpr const char* folderNotWritable = "The download folder cannot be written:";
} // namespace texts

// A page's way back to the model screen that opened its window. It keeps a safe pointer
// to the screen, so once the screen is gone (the unit was unplugged) nothing reaches it.
class ScreenLink
{
public:
    explicit ScreenLink (component::DeviceRoot* root);

    // The screen's update hooks, or null when there is no screen (any more).
    UpdateHost* host() const;
    // True when the window was opened for a screen that no longer exists.
    bool screenGone() const { return hadScreen && screen == nullptr; }
    // Stores false into the screen's updateCheckInProgress, when the screen still exists.
    void clearUpdateCheck() const;

private:
    juce::Component::SafePointer<juce::Component> screen;
    UpdateHost* updateHost = nullptr;
    bool hadScreen = false;
};

// Deletes the window that holds `page` (the page goes with it).
void closeWindowOf (juce::Component& page);

// Starts the program again with the single-instance token and asks this one to quit.
void relaunchProgram();

// The program's logo (the main window's mark) at its sharpest resolution.
juce::Image updateLogo();

// Fills the page with the look-and-feel's window background.
void paintPageBackground (juce::Component& page, juce::Graphics& g);

// Title font of the update pages: the language's family, bold, 14.
juce::Font pageTitleFont();

// A plain label of the pages: no name, the text set without notification.
std::unique_ptr<juce::Label> makePageLabel (const juce::String& text, juce::Rectangle<int> bounds, const juce::Font& font);

} // namespace varsel::update

namespace varsel::component
{

// The common look of the update pages: the logo, a bold title and one main button.
class BaseUpdateComponent : public Component
{
public:
    BaseUpdateComponent();
    ~BaseUpdateComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The main button's action; by default it closes the window.
    virtual void onMainButtonClicked();

    juce::Label& getTitleLabel() const { return *titleLabel; }
    VarselTextButton& getMainButton() const { return *mainButton; }

protected:
    std::shared_ptr<juce::Label> titleLabel;
    std::shared_ptr<VarselTextButton> mainButton;
    juce::ImageComponent logo;
};

// The page that tells the user nothing newer exists, or, after a failed check, that the
// update server could not be asked.
class UpdateComponentNoUpdates : public BaseUpdateComponent, public DeviceRootReferrer
{
public:
    UpdateComponentNoUpdates (DeviceRoot* root, int modelKind, bool checkFailed = false);
    ~UpdateComponentNoUpdates() override;

    void onMainButtonClicked() override;

    juce::Label& getMessageLabel() const { return *messageLabel; }

private:
    update::ScreenLink screen;
    std::unique_ptr<juce::Label> messageLabel;
    int modelKind;
};

} // namespace varsel::component
