#pragma once

#include "device/SyncedRecord.h"
#include "device/Tandem6Records.h"
#include "device/VarselDevice.h"

#include <chrono>
#include <cstdint>

namespace VSL::Tandem6
{

// Make-up gain (dB with 8 fraction bits) that balances a compressor's reduction.
int16_t computeAutoMakeupGain(double ratio, double thresholdDb);

// A TANDEM 6 in application mode: every record in memory, the user's edits merged field
// by field into what the interface reports, and the six-channel firmware update.
class Tandem6Device : public VarselDevice
{
public:
    using Settings = SyncedRecord<APIv1::Message<APIv1::iface_settings_t>>;
    using Mixer = SyncedRecord<APIv1::Message<APIv1::iface_mixer_t>>;
    using DspTweaking = SyncedRecord<APIv1::Message<APIv1::iface_dsp_tweaking_t>>;
    using Levels = APIv1::Message<APIv1::iface_levels_t>;
    using Status = APIv1::Message<APIv1::iface_status_t>;
    using DspEvent = APIv1::Message<APIv1::iface_dsp_event_t>;
    using Version = APIv1::Message<APIv1::iface_version_t>;

    // Wait between the reset into DFU mode and the download.
    static constexpr std::chrono::milliseconds dfuRestartWait { 10000 };
    // Characters of the enumerated instance text that are not part of the serial.
    static constexpr std::size_t instanceSuffixLength = 4;

    Tandem6Device(const VarselDeviceID& id, const std::vector<UsbId>& ids,
                  std::unique_ptr<IVarselDeviceBackend> backend);

    int open(bool allowDfu) override;
    void sync(bool full) override;
    void readAll() override;
    void readStatus() override;
    void readLevels() override;

    // The three copies of each read-write record.
    Settings& settings() { return settingsCopies; }
    Mixer& mixer() { return mixerCopies; }
    DspTweaking& dspTweaking() { return dspCopies; }
    const Settings& settings() const { return settingsCopies; }
    const Mixer& mixer() const { return mixerCopies; }
    const DspTweaking& dspTweaking() const { return dspCopies; }

    // The current and the previous levels reading.
    const Levels& levels() const { return currentLevels; }
    const Levels& previousLevels() const { return lastLevels; }
    // The status as last read.
    const Status& status() const { return statusRecord; }
    // Pending one-shot commands, sent and cleared by the next sync.
    DspEvent& dspEvent() { return eventRecord; }
    // The version record as read at open.
    const Version& version() const { return versionRecord; }

    // Sample rate (Hz) and buffer size (samples) in the same three copies as the records.
    SyncedValue<uint32_t>& sampleRate() { return sampleRates; }
    SyncedValue<uint32_t>& bufferSize() { return bufferSizes; }
    const SyncedValue<uint32_t>& sampleRate() const { return sampleRates; }
    const SyncedValue<uint32_t>& bufferSize() const { return bufferSizes; }

    // Whether input `input` (0 or 1) has its compressor's make-up gain follow
    // computeAutoMakeupGain; false for any other input number.
    bool isAutoMakeup(int input) const { return isMicInput(input) && autoMakeup[input]; }
    // Sets the flag; turning it on stores the computed make-up gain in the desired copy.
    // Other input numbers than 0 and 1 change nothing.
    void setAutoMakeup(int input, bool on);

protected:
    // Restarts the interface into DFU mode when it still opens, then downloads.
    int runFirmwareUpdate(const VarselDeviceFWHolder& image, std::atomic<int>& progress) override;

private:
    static constexpr bool isMicInput(int input) { return input == 0 || input == 1; }
    // Desired copies := device copies, for the records and the two numbers.
    void adoptDeviceCopies();
    void applyAutoMakeup();
    void rollbackFrom(int stage);

    Settings settingsCopies;
    Mixer mixerCopies;
    DspTweaking dspCopies;
    Levels currentLevels;
    Levels lastLevels;
    Status statusRecord;
    DspEvent eventRecord;
    Version versionRecord;
    SyncedValue<uint32_t> sampleRates;
    SyncedValue<uint32_t> bufferSizes;
    bool autoMakeup[2] = { false, false };
};

// The TANDEM 6 in its mobile-streaming mode: no records of its own.
class Tandem6MobileDevice : public VarselDevice
{
public:
    Tandem6MobileDevice(const VarselDeviceID& id, const std::vector<UsbId>& ids,
                        std::unique_ptr<IVarselDeviceBackend> backend);

    void sync(bool) override {}
    void readAll() override {}
    void readStatus() override {}
    void readLevels() override {}
};

} // namespace VSL::Tandem6
