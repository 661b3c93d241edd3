#pragma once

#include "device/SyncedRecord.h"
#include "device/Tandem2Records.h"
#include "device/VarselDevice.h"

#include <cstdint>

namespace VSL::Tandem2
{

// A TANDEM 2: the settings in three copies merged field by field, the status with its
// previous reading, one-shot commands, and the switch between its two device modes.
class Tandem2Device : public VarselDevice
{
public:
    using Settings = SyncedRecord<APIv1::Message<APIv1::iface_settings_t>>;
    using Status = APIv1::Message<APIv1::iface_status_t>;
    using Triggers = APIv1::Message<APIv1::iface_triggers_t>;
    using Version = APIv1::Message<APIv1::iface_version_t>;

    // Device modes: normal (product 4) and macOS streaming (product 2).
    static constexpr int normalMode = 0;
    static constexpr int macStreamingMode = 1;

    Tandem2Device(const VarselDeviceID& id, const std::vector<UsbId>& ids,
                  std::unique_ptr<IVarselDeviceBackend> backend);

    int open(bool allowDfu) override;
    void sync(bool full) override;
    void readAll() override;
    void readStatus() override;
    void readLevels() override {}

    // 0 normal, 1 macOS streaming; throws when not open or the product is unknown.
    int getDeviceMode() const;
    // Sends the command that restarts the interface in the other mode, at once.
    void setDeviceMode(int mode);

    // The three copies of the settings.
    Settings& settings() { return settingsCopies; }
    const Settings& settings() const { return settingsCopies; }
    // The last status read and the one before it.
    const Status& status() const { return statusRecord; }
    const Status& previousStatus() const { return lastStatus; }
    // The pending one-shot command, sent and cleared by the next sync.
    Triggers& triggers() { return triggerRecord; }
    const Version& version() const { return versionRecord; }

    // Sample rate (Hz) and buffer size (samples) in the same three copies as the settings.
    SyncedValue<uint32_t>& sampleRate() { return sampleRates; }
    SyncedValue<uint32_t>& bufferSize() { return bufferSizes; }
    const SyncedValue<uint32_t>& sampleRate() const { return sampleRates; }
    const SyncedValue<uint32_t>& bufferSize() const { return bufferSizes; }

protected:
    // The two-channel interface takes its image with the download flag cleared.
    int runFirmwareUpdate(const VarselDeviceFWHolder& image, std::atomic<int>& progress) override;

private:
    void sendPendingTriggers();
    // Desired copies := device copies, for the settings and the two numbers.
    void adoptDeviceCopies();

    Settings settingsCopies;
    Status statusRecord;
    Status lastStatus;
    Triggers triggerRecord;
    Version versionRecord;
    SyncedValue<uint32_t> sampleRates;
    SyncedValue<uint32_t> bufferSizes;
};

} // namespace VSL::Tandem2
