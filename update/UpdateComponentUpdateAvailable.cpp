#include "update/UpdateComponentUpdateAvailable.h"

#include "app/Fonts.h"
#include "app/ZTLookAndFeel.h"
#include "device/VarselDevice.h"
#include "update/UpdateRules.h"
#include "update/UpdateServices.h"

#include <updateplatform/UpdatePlatform.h>

#include <cmath>

namespace varsel::component
{

namespace
{
constexpr const char* installerFileName = "zt6ApplicationUpdate.exe";
}

UpdateComponentUpdateAvailable::UpdateComponentUpdateAvailable (int mask, update::UpdateQueryResult firmware,
                                                                update::UpdateQueryResult program,
                                                                VSL::VarselDevice* d, juce::String header,
                                                                DeviceRoot* root, int kind)
    : DeviceRootReferrer (root), screen (root), firmwareAnswer (std::move (firmware)), programAnswer (std::move (program)),
      updateMask (mask), device (d), headerLine (std::move (header)), modelKind (kind)
{
    showState (0);

    if ((updateMask & update::newerFirmware) != 0)
    {
        firmwareModelLabel = update::makePageLabel (kind == update::tandem2Kind ? "- TANDEM 2" : "- TANDEM 6",
                                                    { 94, 78, 85, 25 }, makeFont (14.0f));
        firmwareModelLabel->setColour (juce::Label::textColourId,
                                       getLookAndFeel().findColour (ZTLookAndFeel::accentColourId));
        firmwareVersionLabel = update::makePageLabel (TRANS ("firmware version") + " " + firmwareAnswer.version,
                                                      { 175, 78, 180, 25 }, makeFont (14.0f));
        addAndMakeVisible (*firmwareModelLabel);
        addAndMakeVisible (*firmwareVersionLabel);
    }
    if ((updateMask & update::newerProgram) != 0)
    {
        programVersionLabel = update::makePageLabel ("- " + TRANS ("ZENTROP version") + " " + programAnswer.version,
                                                     { 94, 60, 220, 25 }, makeFont (14.0f));
        addAndMakeVisible (*programVersionLabel);
    }
    titleLabel->setText (updateMask == (update::newerFirmware | update::newerProgram)
                             ? TRANS ("The following updates are available :")
                             : TRANS ("The following update is available :"),
                         juce::dontSendNotification);
}

UpdateComponentUpdateAvailable::~UpdateComponentUpdateAvailable()
{
    stopTimer();
    stopTransfers();
    // A write in progress is never cut short: this waits for it.
    firmwareThread.reset();
}

juce::File UpdateComponentUpdateAvailable::updatesFolder()
{
    const auto& folderOf = update::services().updatesFolder;
    const auto folder = folderOf ? folderOf() : juce::File();
    std::string error;
    if (folder == juce::File() || ! zt::updateplatform::ensurePrivateFolder (folder.getFullPathName().toStdString(), error))
        return {};
    return folder;
}

juce::String UpdateComponentUpdateAvailable::firmwareFileName() const
{
    return modelKind == update::tandem2Kind ? "zt2FirmwareUpdate.dfu" : "zt6FirmwareUpdate.dfu";
}

void UpdateComponentUpdateAvailable::showState (int newState)
{
    state = newState;
    if (state == 0)
    {
        mainButton->setButtonText (TRANS ("Download"));
        cancelButton = std::make_unique<VarselTextButton> (3, TRANS ("Cancel"), makeBoldFont (14.0f));
        cancelButton->setBounds (110, 134, 134, 30);
        cancelButton->onClick = [this] { cancelAction(); };
        addAndMakeVisible (*cancelButton);
    }
    else if (state >= 1 && state <= 3)
    {
        progressBar = std::make_unique<juce::ProgressBar> (progressValue);
        progressBar->setBounds (99, 48, 295, 8);
        progressBar->setColour (juce::ProgressBar::backgroundColourId, juce::Colours::white);
        progressBar->setColour (juce::ProgressBar::foregroundColourId,
                                getLookAndFeel().findColour (ZTLookAndFeel::accentColourId));
        progressBar->setPercentageDisplay (false);
        percentLabel = update::makePageLabel ("0%", { 94, 58, 60, 25 }, makeFont (14.0f));
        addAndMakeVisible (*progressBar);
        addAndMakeVisible (*percentLabel);
        for (juce::Component* c : { (juce::Component*) cancelButton.get(), (juce::Component*) firmwareModelLabel.get(),
                                    (juce::Component*) firmwareVersionLabel.get(),
                                    (juce::Component*) programVersionLabel.get() })
            if (c != nullptr)
                c->setVisible (false);
        mainButton->setButtonText (TRANS ("Cancel"));
        titleLabel->setText (TRANS ("Downloading updates") + "...", juce::dontSendNotification);
    }
}

void UpdateComponentUpdateAvailable::onMainButtonClicked()
{
    switch (state)
    {
        case 0:
            if (updateMask == update::newerProgram)
            {
                downloadRunning = true;
                showState (2);
                startDownload (programAnswer, installerFileName);
            }
            else
            {
                showState (updateMask == update::newerFirmware ? 1 : 3);
                downloadRunning = true;
                startDownload (firmwareAnswer, firmwareFileName());
            }
            break;

        case 1:
        case 2:
        case 3:
            if (downloadRunning)
            {
                stopTransfers();
                downloadRunning = false;
                mainButton->setButtonText (TRANS ("Close"));
                showState (6);
            }
            break;

        case 4:
            downloadRunning = true;
            showState (2);
            startDownload (programAnswer, installerFileName);
            break;

        case 6:
            stopTransfers();
            screen.clearUpdateCheck();
            update::closeWindowOf (*this);
            break;

        case 7:
        {
            const auto folder = updatesFolder();
            const bool firmware = (updateMask & update::newerFirmware) != 0;
            const auto file = folder.getChildFile (firmware ? firmwareFileName() : juce::String (installerFileName));
            const auto& md5 = firmware ? firmwareAnswer.md5 : programAnswer.md5;
            if (firmware && ! deviceStillThere())
            {
                showFailure (TRANS (update::texts::errorOccurred), TRANS (update::texts::deviceGone));
                break;
            }
            // A combined update starts its installer right after the write: both files are
            // checked before anything is written.
            const auto installer = folder.getChildFile (installerFileName);
            const bool installerDamaged = updateMask == (update::newerFirmware | update::newerProgram)
                                          && ! update::fileMatchesMd5 (installer, programAnswer.md5);
            if (folder == juce::File())
            {
                showFailure (TRANS (update::texts::errorOccurred), TRANS (update::texts::downloadFailed));
                break;
            }
            if (! update::fileMatchesMd5 (file, md5) || installerDamaged)
            {
                file.deleteFile();
                if (installerDamaged)
                    installer.deleteFile();
                showFailure (TRANS (update::texts::errorOccurred), TRANS (update::texts::downloadDamaged));
                break;
            }
            if (auto* host = screen.host())
                host->stopPollingAndUsbDetection();
            if (firmware)
                startFirmwareWrite();
            else
                launchInstallerAndQuit();
            break;
        }

        case 8:
        case 9:
            // After the write, whatever its result: the program starts again.
            if (firmwareThread == nullptr)
                relaunchRequested = true;
            break;

        default:
            break;
    }
}

void UpdateComponentUpdateAvailable::cancelAction()
{
    screen.clearUpdateCheck();
    update::closeWindowOf (*this);
}

void UpdateComponentUpdateAvailable::stopTransfers()
{
    addressJob.reset();
    fileJob.reset();
}

bool UpdateComponentUpdateAvailable::deviceStillThere() const
{
    return device != nullptr && ! screen.screenGone();
}

void UpdateComponentUpdateAvailable::showFailure (const juce::String& title, const juce::String& message)
{
    stopTransfers();
    downloadRunning = false;
    titleLabel->setText (title, juce::dontSendNotification);
    messageLabel = update::makePageLabel (message, { 94, 40, 485, 100 }, makeFont (14.0f));
    addAndMakeVisible (*messageLabel);
    for (juce::Component* c : { (juce::Component*) progressBar.get(), (juce::Component*) percentLabel.get() })
        if (c != nullptr)
            c->setVisible (false);
    mainButton->setButtonText (TRANS ("Close"));
    mainButton->setVisible (true);
    showState (6);
}

void UpdateComponentUpdateAvailable::showFolderFailure()
{
    // Trying again later would not help: the folder is the cause, so it is named, from the
    // Documents folder on ("Documents/VARSEL/ZENTROP/Updates"), which fits the window.
    const auto& folderOf = update::services().updatesFolder;
    const auto folder = folderOf ? folderOf() : juce::File();
    auto from = folder;
    for (int i = 0; i < 4 && from.getParentDirectory() != from; ++i)
        from = from.getParentDirectory();
    showFailure (TRANS (update::texts::errorOccurred),
                 TRANS (update::texts::folderNotWritable) + "\n" + folder.getRelativePathFrom (from));
}

void UpdateComponentUpdateAvailable::startDownload (const update::UpdateQueryResult& answer, const juce::String& fileName)
{
    progressValue = 0.0;
    const auto folder = updatesFolder();
    if (folder == juce::File())
    {
        showFolderFailure();
        return;
    }

    const auto& s = update::services();
    downloadAnswer = answer;
    downloadTarget = folder.getChildFile (fileName);

    update::HttpRequest request;
    request.url = juce::URL (s.updateRoot).getChildURL ("driver/download/").withParameter ("uid", answer.id);
    request.extraHeaders = headerLine;
    request.connectionTimeoutMs = s.connectionTimeoutMs;
    request.capMs = s.requestCapMs;
    request.maxBytes = s.maxAnswerBytes;
    addressJob = std::make_unique<update::HttpJob> (request);
    addressJob->start();
    startTimer (100);
}

void UpdateComponentUpdateAvailable::timerCallback()
{
    if (state == 8 || state == 9)
        pollFirmwareWrite();
    else
        pollDownload();
}

void UpdateComponentUpdateAvailable::pollDownload()
{
    if (addressJob == nullptr && fileJob == nullptr)
        return;

    // Firmware is only of use while its device is attached.
    if ((updateMask & update::newerFirmware) != 0 && ! deviceStillThere())
    {
        stopTimer();
        showFailure (TRANS (update::texts::errorOccurred), TRANS (update::texts::deviceGone));
        return;
    }

    if (addressJob != nullptr)
    {
        if (! addressJob->isFinished())
            return;
        const auto outcome = addressJob->getOutcome();
        addressJob.reset();
        const auto address = outcome.succeeded()
                                 ? update::findFileAddress (outcome.text, update::services().updateRoot)
                                 : juce::String();
        if (address.isEmpty())
        {
            stopTimer();
            if (outcome.kind == update::HttpOutcome::Kind::httpError)
                showFailure (TRANS ("Error occurred : ") + juce::String (outcome.status), TRANS (update::texts::downloadFailed));
            else
                showFailure (TRANS (update::texts::errorOccurred), TRANS (update::texts::downloadFailed));
            return;
        }

        update::HttpRequest request;
        request.url = juce::URL (address);
        request.connectionTimeoutMs = update::services().connectionTimeoutMs;
        request.target = downloadTarget;
        fileJob = std::make_unique<update::HttpJob> (request);
        fileJob->start();
        return;
    }

    if (! fileJob->isFinished())
    {
        const auto total = fileJob->getTotalLength();
        const auto done = fileJob->getDownloaded();
        if (total > 0)
        {
            progressValue = juce::jlimit (0.0, 1.0, (double) done / (double) total);
            percentLabel->setText (juce::String ((int) std::floor (progressValue * 100.0)) + "%", juce::dontSendNotification);
        }
        else
        {
            // No length announced: the bar runs without an end and the label counts bytes.
            progressValue = -1.0;
            percentLabel->setText (juce::File::descriptionOfSizeInBytes (done), juce::dontSendNotification);
        }
        return;
    }

    downloadFinished();
}

void UpdateComponentUpdateAvailable::downloadFinished()
{
    const auto outcome = fileJob->getOutcome();
    fileJob.reset();
    downloadRunning = false;
    stopTimer();

    if (! outcome.succeeded())
    {
        if (outcome.kind == update::HttpOutcome::Kind::httpError)
            showFailure (TRANS ("Error occurred : ") + juce::String (outcome.status), TRANS (update::texts::downloadFailed));
        else if (outcome.kind == update::HttpOutcome::Kind::writeFailed)
            showFolderFailure();
        else
            showFailure (TRANS (update::texts::errorOccurred), TRANS (update::texts::downloadFailed));
        return;
    }
    if (! update::fileMatchesMd5 (downloadTarget, downloadAnswer.md5))
    {
        downloadTarget.deleteFile();
        showFailure (TRANS (update::texts::errorOccurred), TRANS (update::texts::downloadDamaged));
        return;
    }

    progressValue = 1.0;
    percentLabel->setText ("100%", juce::dontSendNotification);
    titleLabel->setText (TRANS ("Update has been downloaded"), juce::dontSendNotification);
    if (state == 3)
    {
        showState (4);
        onMainButtonClicked();
        return;
    }
    showState (7);
    mainButton->setButtonText (TRANS ("Install update"));
}

void UpdateComponentUpdateAvailable::startFirmwareWrite()
{
    mainButton->setVisible (false);
    titleLabel->setText (TRANS ("Updating"), juce::dontSendNotification);
    messageLabel = update::makePageLabel (TRANS (update::texts::doNotUnplug), { 95, 74, 485, 50 }, makeFont (14.0f));
    addAndMakeVisible (*messageLabel);
    showState (updateMask == update::newerFirmware ? 8 : 9);

    const auto folder = updatesFolder();
    const auto file = folder == juce::File() ? juce::File() : folder.getChildFile (firmwareFileName());
    progressValue = 0.0;
    percentLabel->setText ("0%", juce::dontSendNotification);
    startTimer (200);

    std::shared_ptr<VSL::VarselDevice> keepAlive;
    if (auto* host = screen.host())
        if (auto shared = host->getSharedDevice(); shared.get() == device)
            keepAlive = std::move (shared);
    threadResult = "OK";
    firmwareThread = std::make_unique<UpdateThread> (file.getFullPathName(), device, &threadProgress, &threadResult,
                                                     firmwareAnswer.md5, std::move (keepAlive));
    firmwareThread->startThread();
}

void UpdateComponentUpdateAvailable::pollFirmwareWrite()
{
    if (firmwareThread != nullptr && firmwareThread->isThreadRunning())
    {
        const int percent = juce::jlimit (0, 100, threadProgress.load());
        progressValue = percent / 100.0;
        percentLabel->setText (juce::String (percent) + "%", juce::dontSendNotification);
        return;
    }

    if (firmwareThread != nullptr)
    {
        firmwareThread.reset();
        if (threadResult == "OK")
        {
            progressValue = 1.0;
            percentLabel->setText ("100%", juce::dontSendNotification);
            if (state == 9)
            {
                stopTimer();
                launchInstallerAndQuit();
                return;
            }
            mainButton->setButtonText (TRANS ("Relaunch app"));
        }
        else
        {
            if (threadResult == update::texts::downloadDamaged)
            {
                titleLabel->setText (TRANS (update::texts::errorOccurred), juce::dontSendNotification);
                messageLabel->setText (TRANS (threadResult), juce::dontSendNotification);
            }
            else
            {
                titleLabel->setText (TRANS (threadResult), juce::dontSendNotification);
            }
            mainButton->setButtonText (TRANS ("Close"));
        }
        mainButton->setVisible (true);
        return;
    }

    if (relaunchRequested)
    {
        stopTimer();
        update::closeWindowOf (*this);
        update::relaunchProgram();
    }
}

void UpdateComponentUpdateAvailable::launchInstallerAndQuit()
{
    const auto folder = updatesFolder();
    const auto installer = folder == juce::File() ? juce::File() : folder.getChildFile (installerFileName);
    // Checked again right before it runs.
    if (installer == juce::File() || ! update::fileMatchesMd5 (installer, programAnswer.md5))
    {
        if (installer != juce::File())
            installer.deleteFile();
        titleLabel->setText (TRANS (update::texts::errorOccurred), juce::dontSendNotification);
        if (messageLabel == nullptr)
        {
            messageLabel = update::makePageLabel ({}, { 94, 40, 485, 100 }, makeFont (14.0f));
            addAndMakeVisible (*messageLabel);
        }
        messageLabel->setText (TRANS (update::texts::downloadDamaged), juce::dontSendNotification);
        // Polling is stopped for good: the only way on is a fresh start.
        mainButton->setButtonText (TRANS ("Relaunch app"));
        mainButton->setVisible (true);
        if (state != 8 && state != 9)
            state = 9;
        startTimer (200);
        return;
    }

    const auto start = update::services().startProgram;
    const auto quit = update::services().quitProgram;
    stopTransfers();
    update::closeWindowOf (*this);

    installer.setExecutePermission (true);
    if (start)
        start (installer, instanceToken);
    if (quit)
        quit();
}

} // namespace varsel::component
