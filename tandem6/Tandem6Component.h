#pragma once

#include "tandem6/CommonChannelPanel.h"
#include "tandem6/InputChannelPanel.h"
#include "tandem6/MainHeader.h"
#include "tandem6/MixerPanel.h"
#include "tandem6/OutputChannelPanel.h"
#include "tandem6/wizard/AutoSetupBaseComponent.h"

#include <app/ModelScreen.h>
#include <app/TickTimer.h>
#include <controls/DeviceRoot.h>
#include <controls/Indicators.h>
#include <controls/TextButtons.h>
#include <controls/Windows.h>
#include <update/Update.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace VSL::Tandem6
{
class Tandem6Device;
}

namespace varsel::component::tandem6
{

// One page of the intro tour.
struct TourOutlinePoint
{
    int overlay;
    int corner; // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
    float dx;
    float dy;
};

struct TourPage
{
    std::array<bool, 26> dimmed {};
    juce::String title, heading, text;
    juce::String back, next, skip;
    juce::Point<int> origin;
    std::vector<TourOutlinePoint> outline;
};

// The seven pages of the tour (page 0 shows nothing), built on first use.
const std::vector<TourPage>& tourPages();

// True when the device's firmware version text "major.minor.patch" is strictly newer than
// the threshold; texts of another number of fields never pass.
bool isFirmwareAboveThreshold (const juce::String& deviceVersion, const juce::String& threshold = "2.2.4");

// The screen shown while a TANDEM 6 is attached: every strip of the interface bound to its
// device tree, kept in step with the device by a 20 ms tick.
class Tandem6Component : public Component,
                         public TickTimer,
                         public Distributor,
                         public ref::Identity,
                         public DeviceRoot,
                         public tooltips::TooltipDisplayComponent,
                         public ModelScreen,
                         public update::UpdateHost
{
public:
    Tandem6Component (VSL::Tandem6::Tandem6Device* device, bool appMode);
    ~Tandem6Component() override;

    static constexpr int screenWidth = 1304;
    static constexpr int screenHeight = 730;
    static constexpr int tickMs = 20;
    static constexpr int updateCountdownTicks = 1500;
    static constexpr int numOverlays = 26;

    void timerCallback() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    DeviceTree& getDeviceTree() override { return deviceTree; }
    void displayTooltip (const juce::String& text) override;

    void stopPolling() override;
    void stopPollingAndUsbDetection() override;
    std::atomic<bool>& getUpdateCheckInProgress() override;

    // Intro tour.
    void startTour();
    void showTourStep (int page);
    void onTourButton (int page);
    void skipTour();

    // Handlers of the firmware notice.
    void checkForFirmwareUpdate();
    void chooseFirmwareFile();
    void firmwareFileChosen (const juce::FileChooser& chooser);
    void quitApplication();

    // Whether the notice covers the screen.
    bool isShowingFirmwareNotice() const { return ! (appMode && firmwareUpToDate); }
    // The current tour page, 0 when the tour is hidden.
    int getTourPage() const { return tourPage; }

    // How long stopPolling waits for a transfer of the last tick to end.
    static constexpr int stopPollingWaitMs = 40;

    DeviceTree deviceTree;
    tooltips::TooltipTable tooltipTable;
    tooltips::TooltipRange tooltipRange;
    MainHeader header;
    std::array<std::unique_ptr<ChannelsCaption>, 5> captions;
    InputChannelPanel input1;
    InputChannelPanel input2;
    Button stereoLinkButton;
    Label stereoLinkCover;
    std::array<std::unique_ptr<CommonChannelPanel>, 6> commonStrips;
    std::array<std::unique_ptr<MixerPanel>, 2> mixers;
    std::array<std::unique_ptr<OutputChannelPanel>, 7> outputStrips;
    StatusBar statusBar;
    EmptyPanel stripFiller;
    EmptyPanel captionFiller;
    VSL::Tandem6::Tandem6Device* device = nullptr;
    bool appMode = false;
    bool firmwareUpToDate = false;
    OwningSafePointer<AutoSetupWindow> autoSetupWindow;
    std::array<DarkOverlay, numOverlays> overlays;

    // Tour widgets.
    juce::Label tourTitle, tourHeading, tourText;
    VarselTextButton tourBack, tourNext, tourSkip;
    juce::ToggleButton automaticUpdatesToggle, dataAnalyticsToggle;
    juce::DrawablePath tourOutline;
    Dots tourDots;

    settings::Section tourSettings { settings::generalSection };
    settings::Section updateSettings { settings::generalSection };
    int updateCountdown = 0;
    std::unique_ptr<update::UpdateInfo> updateInfo;
    juce::String programVersionText;
    juce::String firmwareVersionText;
    std::atomic<bool> updateInProgress { false };
    std::unique_ptr<juce::FileChooser> firmwareChooser;

    // Firmware notice.
    VarselTextButton updateFirmwareButton, cancelButton, manualUpdateButton;
    juce::Label noticeTitle, noticeLine1, noticeLine2, noticeLine3;

private:
    void initTourWidgets();
    void applyTourPage (int page);
    void showFirmwareNotice();
    // The sections in overlay order (header, captions, strips, status bar, fillers).
    std::array<juce::Component*, numOverlays> sections();

    int tourPage = 0;
    // The unit's bytes the tree reads, collected by each tick (kept to reuse its storage).
    std::vector<std::uint8_t> treeState;
};

} // namespace varsel::component::tandem6
