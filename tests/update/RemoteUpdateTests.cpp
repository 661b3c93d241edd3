#include "UpdateFixture.h"

#include "update/RemoteUpdateWindow.h"
#include "update/UpdateComponentUpdateAvailable.h"
#include "update/UpdatePages.h"

#include <juce_cryptography/juce_cryptography.h>

#include <sys/stat.h>

using namespace varsel::update;
using varsel::component::UpdateComponentNoUpdates;
using varsel::component::UpdateComponentUpdateAvailable;
using zt::updateserver::Config;

namespace
{

struct ModelRoad
{
    zsim::Model model;
    const char* tool;
    int kind;
    const char* fileName;
};

void PrintTo (const ModelRoad& road, std::ostream* out)
{
    *out << road.tool;
}

const ModelRoad tandem6Road { zsim::Model::tandem6, "tandem6", tandem6Kind, "zt6FirmwareUpdate.dfu" };
const ModelRoad tandem2Road { zsim::Model::tandem2, "tandem2", tandem2Kind, "zt2FirmwareUpdate.dfu" };

class RemoteUpdate : public zt::test::UpdateFixture
{
protected:
    // Checks for updates as the settings window does and returns the page that opened.
    UpdateComponentUpdateAvailable* check (const ModelRoad& road, const char* program, const char* firmware)
    {
        UpdateInfo info (program, firmware);
        const int mask = checkForUpdates (info, road.kind);
        showRemoteUpdateWindow (info, screen->device.get(), mask, screen.get(), road.kind);
        window = openWindow<RemoteUpdateWindow>();
        return window != nullptr ? dynamic_cast<UpdateComponentUpdateAvailable*> (window->getPage()) : nullptr;
    }

    Config offer (const ModelRoad& road, const char* firmware, const char* program = "5.1.1", int installerSize = 20000)
    {
        Config config;
        config.offers[road.kind == tandem6Kind ? "Tandem6" : "ZT-Tandem-Home"] = {
            firmware, makeDfu (road.tool, firmware, juce::String (road.tool) + ".dfu").getFullPathName().toStdString()
        };
        if (program != nullptr)
            config.offers["ZT3-win"] = { program, makeInstaller (installerSize).getFullPathName().toStdString() };
        return config;
    }

    zsim::Firmware unitFirmware() const { return zsim::control::unit (serial)->firmware; }

    // Runs the download to its end.
    bool download (UpdateComponentUpdateAvailable& page)
    {
        return pollUntil (page, [&] { return ! page.isBusy(); });
    }

    juce::Component::SafePointer<RemoteUpdateWindow> window;
};

class FirmwareRoad : public RemoteUpdate, public ::testing::WithParamInterface<ModelRoad>
{
};

} // namespace

TEST_P (FirmwareRoad, DownloadsChecksWritesAndRelaunches)
{
    const auto road = GetParam();
    attach (road.model, { 1, 2, 0 });
    serve (offer (road, "1.4.3", "5.1.1"));

    auto* page = check (road, "5.1.1", "1.2.0");
    ASSERT_NE (page, nullptr);
    EXPECT_EQ (page->getState(), 0);
    EXPECT_EQ (page->getTitleLabel().getText(), "The following update is available :");
    screenshot (*page, juce::String ("offer-firmware-") + road.tool);

    page->onMainButtonClicked();
    EXPECT_EQ (page->getState(), 1);
    EXPECT_EQ (page->getMainButton().getButtonText(), "Cancel");
    screenshot (*page, juce::String ("downloading-") + road.tool);
    ASSERT_TRUE (download (*page));
    EXPECT_EQ (page->getState(), 7);
    EXPECT_EQ (page->getPercentLabel()->getText(), "100%");
    EXPECT_EQ (page->getMainButton().getButtonText(), "Install update");
    screenshot (*page, juce::String ("downloaded-") + road.tool);

    const auto file = updates.getChildFile (road.fileName);
    ASSERT_TRUE (file.existsAsFile());
    struct stat info {};
    ASSERT_EQ (::stat (updates.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0700u);

    page->onMainButtonClicked();
    EXPECT_EQ (screen->pollingStops, 1);
    EXPECT_EQ (page->getState(), 8);
    EXPECT_FALSE (page->getMainButton().isVisible());
    screenshot (*page, juce::String ("writing-") + road.tool);
    ASSERT_TRUE (pollUntil (*page, [&] { return page->getMainButton().isVisible(); }));
    EXPECT_EQ (page->getMainButton().getButtonText(), "Relaunch app");
    screenshot (*page, juce::String ("written-") + road.tool);
    EXPECT_EQ (unitFirmware(), (zsim::Firmware { 1, 4, 3 }));

    page->onMainButtonClicked();
    page->poll();
    EXPECT_EQ (window.getComponent(), nullptr);
    ASSERT_EQ (started.size(), 1u);
    EXPECT_EQ (started[0].program, ownExecutable);
    EXPECT_EQ (started[0].commandLine, varsel::instanceToken);
    EXPECT_EQ (quits, 1);
}

INSTANTIATE_TEST_SUITE_P (BothModels, FirmwareRoad, ::testing::Values (tandem6Road, tandem2Road),
                          [] (const auto& info) { return std::string (info.param.tool); });

TEST_F (RemoteUpdate, ProgramRoadStartsTheVerifiedInstallerWithTheTokenAndQuits)
{
    attach (zsim::Model::tandem2, { 1, 4, 3 });
    serve (offer (tandem2Road, "1.4.3", "5.2.0", 300000));
    auto* page = check (tandem2Road, "5.1.1", "1.4.3");
    ASSERT_NE (page, nullptr);
    screenshot (*page, "offer-program");
    page->onMainButtonClicked();
    EXPECT_EQ (page->getState(), 2);
    ASSERT_TRUE (download (*page));
    ASSERT_EQ (page->getState(), 7);

    page->onMainButtonClicked();
    EXPECT_EQ (window.getComponent(), nullptr);
    EXPECT_EQ (screen->pollingStops, 1);
    const auto installer = updates.getChildFile ("zt6ApplicationUpdate.exe");
    ASSERT_EQ (started.size(), 1u);
    EXPECT_EQ (started[0].program, installer);
    EXPECT_EQ (started[0].commandLine, varsel::instanceToken);
    EXPECT_EQ (juce::MD5 (installer).toHexString().toStdString(), zt::updateserver::Server::md5Of (temp.getChildFile ("installer.bin").getFullPathName().toStdString()));
    EXPECT_EQ (quits, 1);
    EXPECT_EQ (unitFirmware(), (zsim::Firmware { 1, 4, 3 }));
}

TEST_F (RemoteUpdate, CombinedRoadDownloadsBothWritesFirmwareThenStartsTheInstaller)
{
    attach (zsim::Model::tandem6, { 2, 2, 0 });
    serve (offer (tandem6Road, "2.3.1", "5.2.0"));
    auto* page = check (tandem6Road, "5.1.1", "2.2.0");
    ASSERT_NE (page, nullptr);
    EXPECT_EQ (page->getTitleLabel().getText(), "The following updates are available :");
    screenshot (*page, "offer-both");
    page->onMainButtonClicked();
    EXPECT_EQ (page->getState(), 3);
    ASSERT_TRUE (pollUntil (*page, [&] { return page->getState() == 2; }));
    ASSERT_TRUE (download (*page));
    ASSERT_EQ (page->getState(), 7);
    EXPECT_TRUE (updates.getChildFile ("zt6FirmwareUpdate.dfu").existsAsFile());

    page->onMainButtonClicked();
    EXPECT_EQ (page->getState(), 9);
    ASSERT_TRUE (pollUntil (*page, [&] { return window.getComponent() == nullptr; }));
    EXPECT_EQ (unitFirmware(), (zsim::Firmware { 2, 3, 1 }));
    ASSERT_EQ (started.size(), 1u);
    EXPECT_EQ (started[0].program, updates.getChildFile ("zt6ApplicationUpdate.exe"));
    EXPECT_EQ (quits, 1);
}

// Every bad road ends with a message and a way out; nothing reaches the unit or runs.
struct BadRoad
{
    const char* name;
    void (*fault) (Config&);
    const char* title;
    const char* message;
};

void PrintTo (const BadRoad& road, std::ostream* out)
{
    *out << road.name;
}

class BadDownload : public RemoteUpdate, public ::testing::WithParamInterface<BadRoad>
{
};

TEST_P (BadDownload, EndsWithAMessageAndNothingWrittenOrRun)
{
    const auto bad = GetParam();
    attach (zsim::Model::tandem6, { 2, 2, 0 });
    auto config = offer (tandem6Road, "2.3.1", "5.2.0");
    bad.fault (config);
    serve (config);
    auto* page = check (tandem6Road, "5.1.1", "2.2.0");
    ASSERT_NE (page, nullptr);
    page->onMainButtonClicked();
    ASSERT_TRUE (download (*page));

    EXPECT_EQ (page->getState(), 6);
    EXPECT_EQ (page->getTitleLabel().getText(), bad.title);
    ASSERT_NE (page->getMessageLabel(), nullptr);
    EXPECT_EQ (page->getMessageLabel()->getText(), bad.message);
    EXPECT_EQ (page->getMainButton().getButtonText(), "Close");
    EXPECT_FALSE (updates.getChildFile ("zt6FirmwareUpdate.dfu").existsAsFile());
    screenshot (*page, juce::String ("failed-") + bad.name);

    page->onMainButtonClicked();
    EXPECT_EQ (window.getComponent(), nullptr);
    EXPECT_FALSE (screen->updateCheckInProgress.load());
    EXPECT_EQ (screen->pollingStops, 0);
    EXPECT_TRUE (started.empty());
    EXPECT_EQ (quits, 0);
    EXPECT_EQ (unitFirmware(), (zsim::Firmware { 2, 2, 0 }));
    // Nothing was fetched from anywhere but the update site.
    EXPECT_EQ (requestsTo ("/mirror/"), 0);
}

INSTANTIATE_TEST_SUITE_P (
    Faults, BadDownload,
    ::testing::Values (
        BadRoad { "wrong_md5", [] (Config& c) { c.faults.wrongMd5 = true; }, "Error occurred!", texts::downloadDamaged },
        BadRoad { "file_404", [] (Config& c) { c.faults.fileNotFound = true; }, "Error occurred : 404", texts::downloadFailed },
        BadRoad { "stalled_file", [] (Config& c) { c.faults.stallFile = true; }, "Error occurred!", texts::downloadFailed },
        BadRoad { "other_host", [] (Config& c) { c.faults.otherHost = true; }, "Error occurred!", texts::downloadFailed },
        BadRoad { "download_redirected_off_site", [] (Config& c) { c.faults.redirectOffSite = "download"; },
                  "Error occurred : 302", texts::downloadFailed },
        BadRoad { "file_redirected_off_site", [] (Config& c) { c.faults.redirectOffSite = "file"; },
                  "Error occurred : 302", texts::downloadFailed }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (RemoteUpdate, AnAddressOnAnotherHostIsNeverFetched)
{
    attach (zsim::Model::tandem6, { 2, 2, 0 });
    auto config = offer (tandem6Road, "2.3.1");
    config.faults.otherHost = true;
    serve (config);
    auto* page = check (tandem6Road, "5.1.1", "2.2.0");
    ASSERT_NE (page, nullptr);
    page->onMainButtonClicked();
    ASSERT_TRUE (download (*page));
    EXPECT_EQ (requestsTo ("/driver/download/"), 1);
    EXPECT_EQ (requestsTo ("/driver/files/"), 0);
}

TEST_F (RemoteUpdate, ADownloadWithoutLengthShowsNoPercentageUntilItEnds)
{
    attach (zsim::Model::tandem2, { 1, 4, 3 });
    auto config = offer (tandem2Road, "1.4.3", "5.2.0", 3 * 1024 * 1024);
    config.faults.noLength = true;
    serve (config);
    auto* page = check (tandem2Road, "5.1.1", "1.4.3");
    ASSERT_NE (page, nullptr);
    page->onMainButtonClicked();

    juce::StringArray labels;
    ASSERT_TRUE (pollUntil (*page, [&] {
        labels.addIfNotAlreadyThere (page->getPercentLabel()->getText());
        if (page->isBusy() && page->getProgressValue() >= 0.0 && page->getPercentLabel()->getText() != "0%")
            ADD_FAILURE() << "a percentage without a length: " << page->getPercentLabel()->getText();
        return ! page->isBusy();
    }));
    EXPECT_EQ (page->getState(), 7) << (page->getMessageLabel() != nullptr ? page->getMessageLabel()->getText() : juce::String())
                                    << " after " << labels.joinIntoString (", ");
    for (const auto& label : labels)
        EXPECT_FALSE (label.containsAnyOf ("-") || label.containsIgnoreCase ("inf") || label.containsIgnoreCase ("nan")) << label;
}

TEST_F (RemoteUpdate, UnplugDuringTheDownloadEndsItWithAMessage)
{
    attach (zsim::Model::tandem6, { 2, 2, 0 });
    auto config = offer (tandem6Road, "2.3.1");
    config.faults.stallFile = true;
    serve (config);
    auto* page = check (tandem6Road, "5.1.1", "2.2.0");
    ASSERT_NE (page, nullptr);
    page->onMainButtonClicked();
    ASSERT_TRUE (pollUntil (*page, [&] { return requestsTo ("/driver/download/") == 1; }));

    // The window content drops the screen and its device when the unit goes.
    zsim::control::unplug (serial);
    screen.reset();
    page->poll();

    EXPECT_EQ (page->getState(), 6);
    EXPECT_EQ (page->getMessageLabel()->getText(), texts::deviceGone);
    EXPECT_FALSE (page->isBusy());
    screenshot (*page, "failed-unplugged");
    page->onMainButtonClicked();
    EXPECT_EQ (window.getComponent(), nullptr);
    EXPECT_EQ (unitFirmware(), (zsim::Firmware { 2, 2, 0 }));
}

TEST_F (RemoteUpdate, UnplugDuringTheWriteReportsAFailedWriteAndRelaunches)
{
    attach (zsim::Model::tandem2, { 1, 2, 0 });
    serve (offer (tandem2Road, "1.4.3"));
    auto* page = check (tandem2Road, "5.1.1", "1.2.0");
    ASSERT_NE (page, nullptr);
    page->onMainButtonClicked();
    ASSERT_TRUE (download (*page));
    ASSERT_EQ (page->getState(), 7);

    zsim::control::setDownloadFault (zsim::control::DownloadFault::neverEnds);
    page->onMainButtonClicked();
    ASSERT_EQ (page->getState(), 8);
    zsim::control::unplug (serial);
    ASSERT_TRUE (pollUntil (*page, [&] { return page->getMainButton().isVisible(); }));
    EXPECT_EQ (page->getTitleLabel().getText(), texts::writeFailed);
    EXPECT_EQ (page->getMainButton().getButtonText(), "Close");
    screenshot (*page, "write-failed");
    EXPECT_NE (unitFirmware(), (zsim::Firmware { 1, 4, 3 }));

    page->onMainButtonClicked();
    page->poll();
    EXPECT_EQ (window.getComponent(), nullptr);
    ASSERT_EQ (started.size(), 1u);
    EXPECT_EQ (started[0].commandLine, varsel::instanceToken);
    EXPECT_EQ (quits, 1);
}

TEST_F (RemoteUpdate, AFileChangedAfterTheDownloadIsDeletedNotWritten)
{
    attach (zsim::Model::tandem6, { 2, 2, 0 });
    serve (offer (tandem6Road, "2.3.1"));
    auto* page = check (tandem6Road, "5.1.1", "2.2.0");
    ASSERT_NE (page, nullptr);
    page->onMainButtonClicked();
    ASSERT_TRUE (download (*page));
    ASSERT_EQ (page->getState(), 7);

    const auto file = updates.getChildFile ("zt6FirmwareUpdate.dfu");
    makeDfu ("tandem6", "9.9.9", "swapped.dfu").copyFileTo (file);
    page->onMainButtonClicked();
    EXPECT_EQ (page->getState(), 6);
    EXPECT_EQ (page->getMessageLabel()->getText(), texts::downloadDamaged);
    EXPECT_FALSE (file.existsAsFile());
    EXPECT_EQ (screen->pollingStops, 0);
    EXPECT_EQ (unitFirmware(), (zsim::Firmware { 2, 2, 0 }));
}

TEST_F (RemoteUpdate, AnInstallerChangedAfterTheDownloadStopsACombinedUpdateBeforeTheWrite)
{
    attach (zsim::Model::tandem6, { 2, 2, 0 });
    serve (offer (tandem6Road, "2.3.1", "5.2.0"));
    auto* page = check (tandem6Road, "5.1.1", "2.2.0");
    ASSERT_NE (page, nullptr);
    page->onMainButtonClicked();
    ASSERT_TRUE (pollUntil (*page, [&] { return page->getState() == 7; }));

    const auto installer = updates.getChildFile ("zt6ApplicationUpdate.exe");
    makeInstaller (999, "other.bin").copyFileTo (installer);
    page->onMainButtonClicked();
    EXPECT_EQ (page->getState(), 6);
    EXPECT_EQ (page->getMessageLabel()->getText(), texts::downloadDamaged);
    EXPECT_FALSE (installer.existsAsFile());
    EXPECT_EQ (screen->pollingStops, 0);
    EXPECT_EQ (unitFirmware(), (zsim::Firmware { 2, 2, 0 }));
    EXPECT_TRUE (started.empty());
}

TEST_F (RemoteUpdate, CancelOfTheOfferAndOfADownloadClearTheCheckFlag)
{
    attach (zsim::Model::tandem6, { 2, 2, 0 });
    auto config = offer (tandem6Road, "2.3.1");
    config.faults.stallFile = true;
    serve (config);

    auto* page = check (tandem6Road, "5.1.1", "2.2.0");
    ASSERT_NE (page, nullptr);
    page->getCancelButton()->onClick();
    EXPECT_EQ (window.getComponent(), nullptr);
    EXPECT_FALSE (screen->updateCheckInProgress.load());

    screen->updateCheckInProgress = true;
    page = check (tandem6Road, "5.1.1", "2.2.0");
    ASSERT_NE (page, nullptr);
    page->onMainButtonClicked();
    page->onMainButtonClicked();
    EXPECT_EQ (page->getState(), 6);
    EXPECT_FALSE (page->isBusy());
    EXPECT_EQ (page->getMainButton().getButtonText(), "Close");
    page->onMainButtonClicked();
    EXPECT_EQ (window.getComponent(), nullptr);
    EXPECT_FALSE (screen->updateCheckInProgress.load());
    EXPECT_EQ (unitFirmware(), (zsim::Firmware { 2, 2, 0 }));
}

TEST_F (RemoteUpdate, NothingNewerShowsTheNoUpdatePageWhoseOkClearsTheFlag)
{
    attach (zsim::Model::tandem2, { 1, 4, 3 });
    serve (offer (tandem2Road, "1.4.3", "5.1.1"));
    check (tandem2Road, "5.1.1", "1.4.3");
    ASSERT_NE (window.getComponent(), nullptr);
    auto* page = dynamic_cast<UpdateComponentNoUpdates*> (window->getPage());
    ASSERT_NE (page, nullptr);
    EXPECT_EQ (page->getTitleLabel().getText(), "No update available:");
    EXPECT_EQ (page->getMainButton().getButtonText(), "OK");
    EXPECT_EQ (page->getMessageLabel().getText().upToFirstOccurrenceOf ("\n", false, false),
               "You are already using the latest version of");
    EXPECT_TRUE (window->isCurrentlyModal());
    screenshot (*page, "no-update");

    window->closeButtonPressed();
    ASSERT_NE (window.getComponent(), nullptr);
    page->onMainButtonClicked();
    EXPECT_EQ (window.getComponent(), nullptr);
    EXPECT_FALSE (screen->updateCheckInProgress.load());
}

TEST_F (RemoteUpdate, AFailedWriteBeforeTheInstallerLeadsOutByRelaunchingNotByTheInstaller)
{
    attach (zsim::Model::tandem6, { 2, 2, 0 });
    serve (offer (tandem6Road, "2.3.1", "5.2.0"));
    auto* page = check (tandem6Road, "5.1.1", "2.2.0");
    ASSERT_NE (page, nullptr);
    page->onMainButtonClicked();
    ASSERT_TRUE (pollUntil (*page, [&] { return page->getState() == 7; }));

    zsim::control::setDownloadFault (zsim::control::DownloadFault::fail);
    page->onMainButtonClicked();
    ASSERT_EQ (page->getState(), 9);
    ASSERT_TRUE (pollUntil (*page, [&] { return page->getMainButton().isVisible(); }));
    EXPECT_EQ (page->getTitleLabel().getText(), texts::writeFailed);
    EXPECT_EQ (page->getMainButton().getButtonText(), "Close");

    page->onMainButtonClicked();
    page->poll();
    EXPECT_EQ (window.getComponent(), nullptr);
    ASSERT_EQ (started.size(), 1u);
    EXPECT_EQ (started[0].program, ownExecutable);
    EXPECT_EQ (quits, 1);
}

TEST_F (RemoteUpdate, TheInstallerIsCheckedOnceMoreAfterTheFirmwareWriteOfACombinedUpdate)
{
    attach (zsim::Model::tandem6, { 2, 2, 0 });
    serve (offer (tandem6Road, "2.3.1", "5.2.0"));
    auto* page = check (tandem6Road, "5.1.1", "2.2.0");
    ASSERT_NE (page, nullptr);
    page->onMainButtonClicked();
    ASSERT_TRUE (pollUntil (*page, [&] { return page->getState() == 7; }));

    // Both files pass their check, the write starts, and then the installer is replaced.
    page->onMainButtonClicked();
    ASSERT_EQ (page->getState(), 9);
    const auto installer = updates.getChildFile ("zt6ApplicationUpdate.exe");
    makeInstaller (999, "other.bin").copyFileTo (installer);

    ASSERT_TRUE (pollUntil (*page, [&] { return window.getComponent() == nullptr || page->getMainButton().isVisible(); }));
    EXPECT_EQ (unitFirmware(), (zsim::Firmware { 2, 3, 1 }));
    EXPECT_TRUE (started.empty());
    EXPECT_EQ (quits, 0);
    EXPECT_FALSE (installer.existsAsFile());
    ASSERT_NE (window.getComponent(), nullptr);
    ASSERT_NE (page->getMessageLabel(), nullptr);
    EXPECT_EQ (page->getMessageLabel()->getText(), texts::downloadDamaged);
    EXPECT_EQ (page->getTitleLabel().getText(), texts::errorOccurred);
    screenshot (*page, "installer-changed-during-write");

    // The only way on is the program's fresh start, not the installer.
    page->onMainButtonClicked();
    page->poll();
    EXPECT_EQ (window.getComponent(), nullptr);
    ASSERT_EQ (started.size(), 1u);
    EXPECT_EQ (started[0].program, ownExecutable);
    EXPECT_EQ (quits, 1);
}

// A download folder that cannot be made or written is named as the cause.
struct FolderRoad
{
    const char* name;
    // Puts something in the way; returns the folder the message names.
    void (*block) (const juce::File& updates);
};

void PrintTo (const FolderRoad& road, std::ostream* out)
{
    *out << road.name;
}

class UnwritableFolder : public RemoteUpdate, public ::testing::WithParamInterface<FolderRoad>
{
};

TEST_P (UnwritableFolder, SaysTheDownloadFolderCannotBeWritten)
{
    attach (zsim::Model::tandem6, { 2, 2, 0 });
    serve (offer (tandem6Road, "2.3.1"));
    auto* page = check (tandem6Road, "5.1.1", "2.2.0");
    ASSERT_NE (page, nullptr);
    // Permissions do not stop every user (root writes anyway): a file where a folder
    // belongs does.
    GetParam().block (updates);
    page->onMainButtonClicked();
    ASSERT_TRUE (download (*page));

    EXPECT_EQ (page->getState(), 6);
    EXPECT_EQ (page->getTitleLabel().getText(), texts::errorOccurred);
    ASSERT_NE (page->getMessageLabel(), nullptr);
    EXPECT_EQ (page->getMessageLabel()->getText(), juce::String (texts::folderNotWritable) + "\nDocuments/VARSEL/ZENTROP/Updates");
    EXPECT_EQ (page->getMainButton().getButtonText(), "Close");
    screenshot (*page, juce::String ("folder-not-writable-") + GetParam().name);
    EXPECT_EQ (unitFirmware(), (zsim::Firmware { 2, 2, 0 }));
}

INSTANTIATE_TEST_SUITE_P (
    Folders, UnwritableFolder,
    ::testing::Values (FolderRoad { "documents_blocked",
                                    [] (const juce::File& updates) {
                                        // The program's folder below Documents is a file.
                                        const auto varsel = updates.getParentDirectory().getParentDirectory();
                                        varsel.getParentDirectory().createDirectory();
                                        varsel.replaceWithText ("in the way");
                                    } },
                       FolderRoad { "target_blocked",
                                    [] (const juce::File& updates) {
                                        // The file's own name is taken by a folder that is not empty.
                                        const auto taken = updates.getChildFile ("zt6FirmwareUpdate.dfu");
                                        taken.createDirectory();
                                        taken.getChildFile ("keep").replaceWithText ("x");
                                    } }),
    [] (const auto& info) { return std::string (info.param.name); });

// Every way a check can fail: the settings check says that the server could not be asked,
// never that the program is up to date; the mask stays 0.
struct FailedCheckRoad
{
    const char* name;
    void (*fault) (Config&);
    bool serverDown = false;
};

void PrintTo (const FailedCheckRoad& road, std::ostream* out)
{
    *out << road.name;
}

class FailedCheck : public RemoteUpdate, public ::testing::WithParamInterface<FailedCheckRoad>
{
};

TEST_P (FailedCheck, ShowsThatTheServerCouldNotBeAskedAndOkClearsTheFlag)
{
    const auto road = GetParam();
    auto config = offer (tandem2Road, "1.5.0", "5.2.0");
    road.fault (config);
    serve (config);
    if (road.serverDown)
        server->stop();

    UpdateInfo info ("5.1.1", "1.4.3");
    const int mask = checkForUpdates (info, tandem2Kind);
    EXPECT_EQ (mask, 0);
    EXPECT_TRUE (info.lastCheckFailed);
    showRemoteUpdateWindow (info, nullptr, mask, screen.get(), tandem2Kind);
    window = openWindow<RemoteUpdateWindow>();
    ASSERT_NE (window.getComponent(), nullptr);
    auto* page = dynamic_cast<UpdateComponentNoUpdates*> (window->getPage());
    ASSERT_NE (page, nullptr);
    EXPECT_EQ (page->getTitleLabel().getText(), texts::checkFailedTitle);
    EXPECT_EQ (page->getMessageLabel().getText(), texts::serverUnreachable);
    EXPECT_FALSE (page->getMessageLabel().getText().containsIgnoreCase ("latest"));
    EXPECT_EQ (page->getMainButton().getButtonText(), "OK");
    screenshot (*page, juce::String ("check-failed-") + road.name);
    if (! road.serverDown)
        EXPECT_EQ (requestsTo ("/mirror/"), 0);

    page->onMainButtonClicked();
    EXPECT_EQ (window.getComponent(), nullptr);
    EXPECT_FALSE (screen->updateCheckInProgress.load());
}

INSTANTIATE_TEST_SUITE_P (
    Roads, FailedCheck,
    ::testing::Values (FailedCheckRoad { "no_server", [] (Config&) {}, true },
                       FailedCheckRoad { "error_status", [] (Config& c) { c.faults.queryStatus = 500; } },
                       FailedCheckRoad { "program_not_found",
                                         [] (Config& c) {
                                             c.offers.erase ("ZT3-win");
                                             c.faults.programNotFound = true;
                                         } },
                       FailedCheckRoad { "firmware_not_found", [] (Config& c) { c.offers.erase ("ZT-Tandem-Home"); } },
                       FailedCheckRoad { "malformed_answer", [] (Config& c) { c.faults.malformedQuery = true; } },
                       FailedCheckRoad { "timed_out", [] (Config& c) { c.faults.stallQuery = true; } },
                       FailedCheckRoad { "redirected_off_site", [] (Config& c) { c.faults.redirectOffSite = "query"; } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (RemoteUpdate, ANewCheckThatSucceedsForgetsAnEarlierFailure)
{
    auto config = offer (tandem2Road, "1.4.3", "5.1.1");
    serve (config);
    UpdateInfo info ("5.1.1", "1.4.3");
    info.lastCheckFailed = true;
    EXPECT_EQ (checkForUpdates (info, tandem2Kind), 0);
    EXPECT_FALSE (info.lastCheckFailed);
}
