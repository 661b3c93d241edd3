#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

namespace VSL
{
class VarselDevice;
}

namespace varsel::component
{
class DeviceRoot;
}

namespace varsel::update
{

// One answer of the update server: the texts of its "MD5", "version" and "ID".
struct UpdateQueryResult
{
    juce::String md5;
    juce::String version;
    juce::String id;
};

// The update record of one owner: the two versions to compare, the User-Agent line sent
// with every request and the last answers for the program and the model's firmware.
struct UpdateInfo
{
    UpdateInfo (const juce::String& programVersion, const juce::String& firmwareVersion);

    juce::String programVersion;
    juce::String firmwareVersion;
    UpdateQueryResult programAnswer;
    UpdateQueryResult firmwareAnswer;
    // The whole extra header line, "User-Agent: ..."; rebuilt before every request.
    juce::String userAgentHeader;
    // Set by checkForUpdates when one of its queries got no accepted answer: its mask of 0
    // then says nothing about newer versions, and the window tells the user so.
    bool lastCheckFailed = false;
};

// Bits of the update mask that checkForUpdates returns.
enum UpdateMask
{
    newerFirmware = 1,
    newerProgram = 2
};

// Model kinds: whose firmware is asked for and whose screen the windows reach back to.
enum ModelKind
{
    tandem6Kind = 0,
    tandem2Kind = 1
};

// What the update windows need of the model screen that opened them. Both model screens
// implement it beside DeviceRoot; the windows find it with a dynamic cast of the
// DeviceRoot they were given and keep a safe pointer to the screen, so a screen that is
// gone (the unit was unplugged) is never touched.
class UpdateHost
{
public:
    virtual ~UpdateHost() = default;

    // The screen's updateCheckInProgress flag. A check that may open an update window, and
    // a firmware-file update, start only by exchanging it from false to true; the update
    // windows store false into it when they close without ending the program.
    virtual std::atomic<bool>& getUpdateCheckInProgress() = 0;

    // Stops the screen's 20 ms poll and the hot-plug detection for good, before firmware
    // is written or the installer starts.
    virtual void stopPollingAndUsbDetection() = 0;

    // The screen's device shared, so a firmware write can keep it alive to its end;
    // null when the screen only holds a plain pointer.
    virtual std::shared_ptr<VSL::VarselDevice> getSharedDevice() { return {}; }
};

// The screen behind `root` as an update host, or null.
UpdateHost* findUpdateHost (component::DeviceRoot* root);

// Asks the update server for the program and then for the firmware of `modelKind`; fills
// the record's answers and returns the update mask (0 also when a request failed, which
// info.lastCheckFailed then tells apart). Each request is bounded in time and size, so the
// caller's thread is never held for long.
int checkForUpdates (UpdateInfo& info, int modelKind);

// One query; true when the answer was accepted (success status, a JSON object holding
// "ID", "MD5" and "version"). The answer is cleared first.
bool runQuery (UpdateInfo& info, juce::URL address, UpdateQueryResult& answer);

// Rebuilds info.userAgentHeader from the record and the machine.
void buildUserAgentHeader (UpdateInfo& info);

// True when `candidate` is strictly newer than `current`; versions that are not three
// dot-separated decimal numbers are never newer.
bool isNewerVersion (const juce::String& current, const juce::String& candidate);

// Opens the modal "Software update" window that offers what `updateMask` says was found,
// or, for a mask of 0, the "No update available" page (or the page saying that the server
// could not be asked, when the record's last check failed). The window owns itself.
void showRemoteUpdateWindow (UpdateInfo& info, VSL::VarselDevice* device, int updateMask, component::DeviceRoot* root,
                             int modelKind);

// Opens the modal "Software update" window that writes the firmware file at `path` into
// `device`. The caller has stopped polling and hot-plug detection. Giving the screen's
// DeviceRoot lets the window keep the device alive while it writes.
void openLocalUpdateWindow (UpdateInfo& info, VSL::VarselDevice* device, const juce::String& path,
                            component::DeviceRoot* root = nullptr);

} // namespace varsel::update
