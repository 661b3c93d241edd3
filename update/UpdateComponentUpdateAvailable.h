#pragma once

#include "update/HttpRequest.h"
#include "update/Update.h"
#include "update/UpdatePages.h"
#include "update/UpdateThread.h"

#include <atomic>
#include <memory>

namespace varsel::component
{

// The page that offers what an update check found, downloads it, checks it against the
// answer's MD5, writes the firmware or starts the installer, and relaunches or quits.
//
// States: 0 offer; 1 downloading firmware (firmware only); 2 downloading the program;
// 3 downloading firmware before the program; 4 firmware of a combined update downloaded
// (passes at once to 2); 6 cancelled or failed ("Close"); 7 downloaded ("Install update");
// 8 writing firmware (firmware only); 9 writing firmware before starting the installer.
class UpdateComponentUpdateAvailable : public BaseUpdateComponent, private juce::Timer, public DeviceRootReferrer
{
public:
    UpdateComponentUpdateAvailable (int updateMask, update::UpdateQueryResult firmwareAnswer,
                                    update::UpdateQueryResult programAnswer, VSL::VarselDevice* device,
                                    juce::String headerLine, DeviceRoot* root, int modelKind);
    ~UpdateComponentUpdateAvailable() override;

    void onMainButtonClicked() override;

    int getState() const noexcept { return state; }
    double getProgressValue() const noexcept { return progressValue; }
    juce::Label* getMessageLabel() const { return messageLabel.get(); }
    juce::Label* getPercentLabel() const { return percentLabel.get(); }
    VarselTextButton* getCancelButton() const { return cancelButton.get(); }
    bool isBusy() const { return addressJob != nullptr || fileJob != nullptr || firmwareThread != nullptr; }

    // One step of the page's poll (tests call it directly; the timer calls it every 100 ms
    // during downloads and every 200 ms during the firmware write).
    void poll() { timerCallback(); }

    // The folder for the update files, made private; a null file when it cannot be.
    static juce::File updatesFolder();

private:
    void timerCallback() override;
    void showState (int newState);
    void cancelAction();
    void startDownload (const update::UpdateQueryResult& answer, const juce::String& fileName);
    void pollDownload();
    void pollFirmwareWrite();
    void downloadFinished();
    void startFirmwareWrite();
    void launchInstallerAndQuit();
    void showFailure (const juce::String& title, const juce::String& message);
    void showFolderFailure();
    void stopTransfers();
    bool deviceStillThere() const;
    juce::String firmwareFileName() const;

    update::ScreenLink screen;
    std::unique_ptr<juce::Label> messageLabel;
    std::shared_ptr<juce::Label> firmwareModelLabel;
    std::shared_ptr<juce::Label> firmwareVersionLabel;
    std::shared_ptr<juce::Label> programVersionLabel;
    std::unique_ptr<VarselTextButton> cancelButton;
    update::UpdateQueryResult firmwareAnswer;
    update::UpdateQueryResult programAnswer;
    int updateMask;
    std::unique_ptr<juce::ProgressBar> progressBar;
    std::unique_ptr<juce::Label> percentLabel;
    double progressValue = 0.0;
    int state = 0;
    std::unique_ptr<UpdateThread> firmwareThread;
    std::atomic<int> threadProgress { 0 };
    juce::String threadResult { "OK" };
    VSL::VarselDevice* device;
    bool relaunchRequested = false;
    bool downloadRunning = false;
    juce::String headerLine;
    int modelKind;

    // The running download: first the request that names the file's address, then the file.
    std::unique_ptr<update::HttpJob> addressJob;
    std::unique_ptr<update::HttpJob> fileJob;
    update::UpdateQueryResult downloadAnswer;
    juce::File downloadTarget;
};

} // namespace varsel::component
