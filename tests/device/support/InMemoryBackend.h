#pragma once

#include <device/DeviceIdentity.h>
#include <device/LocalUSBVarselDeviceBackend.h>
#include <device/Tandem2Records.h>
#include <device/Tandem6Records.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace VSL::testing
{

// An interface held in memory behind the real message transport: records by value word,
// sample rate, buffer size, device information, DFU mode and firmware download, with a
// log of every memory transfer and faults that can be armed per transfer.
class InMemoryBackend : public LocalUSBVarselDeviceBackend
{
public:
    // One memory transfer as the interface saw it.
    struct Transfer
    {
        bool isSet = false;
        uint8_t request = 0;
        uint16_t wValue = 0;
        std::vector<uint8_t> bytes;
    };

    // What an armed fault does to a transfer.
    enum class FaultKind
    {
        fail,         // the driver reports an error
        shortTransfer // the driver moves all but the last byte
    };

    // Matches every value word when arming a fault.
    static constexpr uint16_t anyWValue = 0xFFFF;

    // One firmware download as the back-end received it.
    struct Download
    {
        VarselDeviceID id;
        std::vector<UsbId> ids;
        std::size_t imageSize = 0;
        bool downloadFlag = false;
    };

    // A TANDEM 6 (product 5) in application mode, API version 1, firmware 2.2.4.
    InMemoryBackend();

    // Device information the interface reports; nullopt reports none.
    std::optional<DeviceInfo> info;

    // The interface's copy of a six-channel, two-channel or identification record.
    template <typename T>
    T& tandem6()
    {
        return recordAt<T>(wordOf<Tandem6::APIv1::Meta<T>>());
    }
    template <typename T>
    T& tandem2()
    {
        return recordAt<T>(wordOf<Tandem2::APIv1::Meta<T>>());
    }
    varsel_api_t& apiRecord() { return recordAt<varsel_api_t>(wordOf<varsel_api_meta_t>()); }

    // The next `times` gets (or sets) of `wValue` (or of any word) suffer `kind`.
    void failGets(uint16_t wValue, FaultKind kind = FaultKind::fail, int times = 1);
    void failSets(uint16_t wValue, FaultKind kind = FaultKind::fail, int times = 1);

    // Transfers seen so far (only while keepLog is true).
    std::vector<Transfer> transfers;
    bool keepLog = true;
    // Sets of one value word, in order.
    std::vector<Transfer> setsOf(uint16_t wValue) const;
    // Gets of one value word.
    int getCount(uint16_t wValue) const;
    void clearLog() { transfers.clear(); }

    // Driver sample rate and buffer size, and what was asked of them.
    uint32_t sampleRateHz = 48000;
    uint32_t bufferSamples = 512;
    bool sampleRateFails = false;
    bool bufferSizeFails = false;
    std::vector<uint32_t> sampleRateSets;
    std::vector<uint32_t> bufferSizeSets;

    // Open and close.
    int openResult = 1;
    bool openThrows = false;
    bool isOpen = false;
    int openCount = 0;
    int closeCount = 0;

    // Devices on the bus, for the enumerations.
    std::vector<VarselDeviceID> bus;

    // DFU resets and firmware downloads.
    std::vector<bool> dfuResets;
    std::vector<Download> downloads;
    bool downloadThrows = false;

    // Order of the back-end operations called, by name, for sequence tests.
    std::vector<const char*> calls;

    int32_t memGet(uint8_t* buffer, uint16_t length, uint16_t wValue) override;
    int32_t memSet(const uint8_t* data, uint16_t length, uint16_t wValue) override;
    int32_t vendorRequestOut(uint8_t request, uint16_t value, uint8_t indexHigh, const uint8_t* data,
                             uint16_t length) override;
    int32_t vendorRequestIn(uint8_t request, uint16_t value, uint8_t indexHigh, uint8_t* buffer,
                            uint16_t length) override;

    int32_t setSampleRate(uint32_t rate) override;
    int32_t getSampleRate(uint32_t& rate) override;
    bool setBufferSize(uint32_t samples) override;
    bool getBufferSize(uint32_t& samples) override;
    int32_t open(const VarselDeviceID& id) override;
    int32_t close() override;
    std::vector<VarselDeviceID> enumerate(const std::vector<UsbId>& filter) override;
    std::vector<VarselDeviceID> enumeratePresentUsb(const std::vector<UsbId>& filter) override;
    std::optional<DeviceInfo> getDeviceInfo() override;
    int32_t downloadFirmware(const VarselDeviceID& id, const std::vector<UsbId>& ids,
                             const std::vector<uint8_t>& image, std::atomic<int>& progress,
                             bool downloadFlag) override;
    bool isInDfuMode() override;
    bool resetIntoDfu(bool intoDfu) override;

    // Value word of a record's meta description.
    template <typename M>
    static constexpr uint16_t wordOf()
    {
        return static_cast<uint16_t>((M::apiVersion << 8) | M::id);
    }

private:
    struct Fault
    {
        bool onSet = false;
        uint16_t wValue = 0;
        FaultKind kind = FaultKind::fail;
        int remaining = 0;
    };

    template <typename T>
    T& recordAt(uint16_t wValue)
    {
        auto& bytes = memory[wValue];
        if (bytes.size() < sizeof(T))
            bytes.resize(sizeof(T), 0);
        return *reinterpret_cast<T*>(bytes.data());
    }

    // The armed fault for this transfer, consumed; nullopt when none applies.
    std::optional<FaultKind> takeFault(bool onSet, uint16_t wValue);
    void log(bool isSet, uint8_t request, uint16_t wValue, const uint8_t* bytes, uint16_t length);

    std::map<uint16_t, std::vector<uint8_t>> memory;
    std::vector<Fault> faults;
};

} // namespace VSL::testing
