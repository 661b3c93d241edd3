#pragma once

// The simulated driver: the bus as the library sees it, open handles, the driver's device
// list, the firmware procedure, and the injected faults. One instance per process.

#include "zelmar/ZelmarApi.h"
#include "zelmar_sim/SimBus.h"
#include "zelmar_sim/SimControl.h"

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zsim
{

// A firmware image the simulated units accept: the magic, the model's tag, then the
// firmware's major, minor and patch; any bytes after the header.
namespace firmwareImage
{
inline constexpr char magic[8] = { 'Z', 'S', 'I', 'M', 'F', 'W', '0', '1' };
inline constexpr std::size_t tagAt = 8, versionAt = 9, headerSize = 12;
inline std::uint8_t tagOf (Model model) { return model == Model::tandem6 ? 6 : 2; }
} // namespace firmwareImage

// What a unit does right now that is not kept across runs.
struct LiveState
{
    struct Calibration
    {
        std::uint8_t kind = 0;
        int remaining = 0;
        std::uint8_t result = 0;
    };
    Calibration calibration[2];
    std::uint32_t clipWords[2] = {};

    std::uint16_t measurement = 0;
    bool measurementActive = false;
    int progress = 0;
    std::uint8_t resultFlags = 0;
    std::uint16_t clipCounts[2] = {};
};

class SimDriver
{
public:
    static SimDriver& get();

    // Runs `body` on the driver under its lock, with the bus brought up to date first.
    template <typename F>
    static auto locked (F&& body)
    {
        auto& d = get();
        std::lock_guard lock (d.mutex);
        d.refresh();
        return body (d);
    }

    // The same for a call through the driver's entry points. A program calls the driver
    // several times in a row (a level poll is a handful of requests): the bus file is looked
    // at once for such a run, not on every call. Writes still read the file again under the
    // inter-process lock, and a change from another process shows a few milliseconds later.
    template <typename F>
    static auto lockedForDriverCall (F&& body)
    {
        auto& d = get();
        std::lock_guard lock (d.mutex);
        d.refresh (true);
        return body (d);
    }

    std::recursive_mutex mutex;

    // How long a look at the bus file serves the driver's entry points.
    static constexpr std::chrono::milliseconds recentLook { 5 };

    // Brings the in-memory bus up to date with the bus file (and follows a moved file). With
    // `recentLookWillDo`, a look at the file less than `recentLook` ago is taken as current.
    void refresh (bool recentLookWillDo = false);
    // Runs an edit of one unit under the inter-process lock and saves the bus; false when
    // the unit is not on the bus.
    bool persist (std::string serial, const std::function<void (SimDevice&)>& edit);
    // Runs an edit of the whole bus under the lock and saves it.
    void persistBus (const std::function<void (BusState&)>& edit);
    // Sets a flag the unit comes back under as another USB device: its live state goes, and
    // a real change counts as a new connection. False when the unit is not on the bus.
    bool reconnect (std::string serial, bool SimDevice::*flag, bool on);

    BusState& bus() { return state; }
    LiveState& live (const std::string& serial) { return liveStates[serial]; }

    // Unit behind an open handle, null when the handle is unknown or the unit left the bus.
    SimDevice* deviceFor (zelmar::Handle handle, zelmar::Status& status);

    zelmar::Status enumerate();
    std::uint32_t deviceCount();
    zelmar::Status openByIndex (std::uint32_t index, zelmar::Handle* handle);
    zelmar::Status close (zelmar::Handle handle);
    zelmar::Status configDescriptor (zelmar::Handle handle, void* buffer, std::uint32_t bufferSize, std::uint32_t* length);
    zelmar::Status audioControl (bool set, zelmar::Handle handle, std::uint32_t entity, std::uint32_t request, std::uint32_t selector,
                                 std::uint32_t channel, void* data, std::uint32_t length, std::uint32_t* transferred);
    zelmar::Status vendorOut (zelmar::Handle handle, std::uint32_t request, std::uint32_t index, std::uint32_t length,
                              std::uint32_t* transferred);
    zelmar::Status setSampleRate (zelmar::Handle handle, std::uint32_t rate);

    zelmar::Status loadImage (const void* data, std::uint32_t length);
    zelmar::Status unloadImage();
    zelmar::Status startDownload (std::uint32_t index, std::uint32_t flags);
    zelmar::Status dfuStatus (std::uint32_t* dfuState, std::uint32_t* done, std::uint32_t* total, std::uint32_t* result);
    zelmar::Status endDfu();

    // Record bytes a read answers now; a read of the status moves a running measurement on.
    std::optional<std::vector<std::uint8_t>> readRecord (SimDevice& device, std::uint8_t selector, std::uint8_t id, bool tick);
    // The same into `out`; false when the unit does not answer the read.
    bool readRecord (SimDevice& device, std::uint8_t selector, std::uint8_t id, bool tick, std::vector<std::uint8_t>& out);
    // Record write; false when the unit refuses it.
    bool writeRecord (SimDevice& device, std::uint8_t selector, std::uint8_t id, const std::uint8_t* data, std::uint32_t length);
    bool pressButton (const std::string& serial);
    std::vector<std::uint8_t> descriptorFor (const SimDevice& device) const;

    struct TransferFaultRule
    {
        control::TransferFault kind;
        int remaining;
        std::string serial;
    };
    struct Faults
    {
        std::vector<TransferFaultRule> transfers;
        int openFailures = 0;
        int opensBeforeFailing = 0;
        std::string openSerial;
        int enumerationFailures = 0;
        control::DownloadFault download = control::DownloadFault::none;
        std::uint32_t downloadResult = 0x1F;
        std::map<std::string, std::pair<std::vector<std::uint8_t>, std::uint32_t>> descriptors;
    };
    Faults faults;
    // A unit's measurement runs for seconds. The program counts a measurement that is already
    // finished at its first look as an old one, so a simulated measurement must outlast a few
    // of the program's 200 ms polls: 50 status reads, a second at the screens' 50 Hz.
    int measurementSteps = 50;
    int downloadSteps = 5;
    control::RequestLog log;
    // Commands each TANDEM 2 received through its trigger record, in order, kept for this process.
    std::map<std::string, std::vector<std::uint16_t>> triggerLogs;
    std::map<zelmar::Handle, std::pair<std::string, std::uint32_t>> handles;

private:
    SimDriver();
    void retarget();
    void tickStatus (SimDevice& device);
    bool answerRead (SimDevice& device, std::uint8_t selector, std::uint8_t id, bool tick, std::vector<std::uint8_t>& out);
    void runTrigger (SimDevice& device, std::uint16_t command);
    void startCalibration (SimDevice& device, int input, std::uint8_t kind);

    std::optional<StateFile> file;
    std::vector<std::uint8_t> answer; // the last record read through the entry points
    std::optional<std::chrono::steady_clock::time_point> lastLook;
    BusState state;
    std::map<std::string, LiveState> liveStates;
    zelmar::Handle nextHandle = 1;
    std::vector<std::string> driverList;

    struct Download
    {
        bool active = false;
        std::string serial;
        std::uint32_t done = 0;
        std::uint32_t total = 0;
        std::uint32_t dfuState = zelmar::dfu::idle;
        std::uint32_t result = 0;
        bool imageValid = false;
        Firmware target;
    };
    std::optional<std::vector<std::uint8_t>> image;
    Download download;
};

} // namespace zsim
