#pragma once

#include "tandem2/CaptionInputChannel.h"
#include "tandem2/MeasurementWindows.h"
#include "tandem2/InputChannelPanel.h"
#include "tandem2/MainHeaderPanel.h"
#include "tandem2/MonitorPanel.h"
#include "tandem2/OutputChannelPanel.h"
#include "tandem2/wizard/AutoSetupWindow.h"

#include <app/ModelScreen.h>
#include <app/TickTimer.h>
#include <app/Tooltips.h>
#include <controls/DeviceRoot.h>
#include <controls/Indicators.h>
#include <controls/Panels.h>
#include <controls/TextButtons.h>
#include <controls/Windows.h>
#include <params/DeviceTree.h>
#include <params/Identity.h>
#include <update/Update.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

namespace VSL::Tandem2
{
class Tandem2Device;
}

namespace varsel::component
{
namespace tandem2
{
class Tandem2Component;
} // namespace tandem2

// This root as the two-channel screen, or null when it is another model's screen.
tandem2::Tandem2Component* asTandem2Component (DeviceRoot* root);
} // namespace varsel::component

namespace varsel::component::tandem2
{

// The screen shown while a TANDEM 2 is attached (773 x 396): header, captions, two input
// strips, three output strips, the monitor strip and the status bar; the 20 ms tick that
// keeps device and screen in step; the intro tour and, in firmware-update mode, the notice.
class Tandem2Component : public Component,
                         public TickTimer,
                         public Distributor,
                         public ref::Identity,
                         public DeviceRoot,
                         public tooltips::TooltipDisplayComponent,
                         public update::UpdateHost,
                         public ModelScreen
{
public:
    Tandem2Component (VSL::Tandem2::Tandem2Device* device, bool appMode);
    ~Tandem2Component() override;

    DeviceTree& getDeviceTree() override { return deviceTree; }
    void displayTooltip (const juce::String& text) override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // ---- tick and polling ----
    void timerCallback() override;
    // Stops the tick and waits for traffic in flight to end.
    void stopPolling() override;
    // One full sync, then the tick again; a device error reaches the caller.
    void resumePolling();
    // Stops the tick and makes the window content drop its hot-plug detection.
    void stopPollingAndUsbDetection() override;
    std::atomic<bool>& getUpdateCheckInProgress() override { return updateCheckInProgress; }
    // Shows (or hides) the overlay over the input strips with the caption of a kind:
    // 0 auto-gain, 1 denoise, anything else auto-setup.
    void showMeasurementOverlay (bool show, int kind);
    // Switches the device to mode 0 or 1 when it is not in it yet.
    void setDeviceMode (int mode);
    // Runs a click handler's device work: a device error stops nothing for good; the
    // tick runs again and the overlay the handler showed goes away.
    void runGuarded (const std::function<void()>& work);
    // Ends the unit's measurement mode now (command 5); used at start for a unit found in it.
    void endMeasurementModeOnDevice();
    // True from the start of the screen's destruction: no tick runs any more, and the
    // screen sends what the closing windows leave in the device's desired copy itself.
    bool isClosing() const noexcept { return closing; }

    static constexpr int tickMs = 20;
    static constexpr int pauseMs = 40;
    static constexpr int updateCountdownTicks = 1500;

    // ---- tour ----
    void startTour();
    void showTourStep (int page);
    void buildTourPage (int page);
    void onTourButton (int page);
    void skipTour();
    void initTourComponents();
    int currentTourPage = 0;

    // ---- firmware notice ----
    void showFirmwareNotice();
    void onNoticeUpdate();
    void onNoticeCancel();
    void chooseFirmwareFile();
    void onFirmwareFileChosen (const juce::FileChooser& chooser);

    // The bounds of one of the twelve screen regions.
    static juce::Rectangle<int> regionBounds (int region);

    DeviceTree deviceTree;
    tooltips::TooltipTable tooltipTable;
    tooltips::TooltipRange tooltip;
    ChannelsCaption outputsCaption;
    ChannelsCaption monitoringCaption;
    CaptionInputChannel inputsCaption;
    MainHeaderPanel header;
    InputChannelPanel microphoneStrip;
    InputChannelPanel instrumentStrip;
    OutputChannelPanel loopbackStrip;
    OutputChannelPanel speakerStrip;
    OutputChannelPanel headphoneStrip;
    MonitorPanel monitorStrip;
    StatusBar statusBar;
    VSL::Tandem2::Tandem2Device* device;
    bool appMode;
    OwningSafePointer<AutoSetupWindow> autoSetupWindow;
    OwningSafePointer<AutoGainWindow> autoGainWindow;
    OwningSafePointer<DenoiseWindow> denoiseWindow;
    std::array<DarkOverlay, 12> regionOverlays;
    juce::Label tourTitle, tourHeadline, tourText;
    VarselTextButton tourBackButton, tourNextButton, tourSkipButton;
    juce::ToggleButton automaticUpdatesToggle, dataAnalyticsToggle;
    juce::DrawablePath tourFrame;
    Dots tourDots;
    DarkOverlayWithLabel measurementOverlay;
    settings::Section updateSettings { settings::generalSection };
    settings::Section onboardingSettings { settings::generalSection };
    bool overlayShownByTick = false;
    int updateCountdown = 0;
    std::unique_ptr<update::UpdateInfo> updateInfo;
    juce::String programVersion;
    juce::String firmwareVersion;
    int deviceMode = 0;
    std::atomic<bool> updateCheckInProgress { false };
    VarselTextButton noticeUpdateButton, noticeCancelButton, noticeManualButton;
    std::array<juce::Label, 4> noticeLabels;
    std::unique_ptr<juce::FileChooser> firmwareChooser;

    // The automatic update check the tick runs when its countdown ends; returns the
    // update mask. Replaceable so that a test can stand in for the update server.
    std::function<int (Tandem2Component&)> automaticUpdateCheck;

private:
    bool closing = false;

    // One last sync with the end of the measurement mode, for the windows closed with the screen.
    void sendLastChanges();
    void placeMeasurementCaption();
    void makeUpdateInfo (const juce::String& firmware);
    void reactToPreviousSync();
};

} // namespace varsel::component::tandem2
