#include "zelmar_sim/SimControl.h"

#include "SimDriver.h"
#include "zelmar_sim/SimRecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zsim::control
{

namespace
{

UnitInfo infoOf (const SimDevice& d)
{
    UnitInfo info;
    info.serial = d.serial;
    info.model = d.model;
    info.vendorId = d.vendorId;
    info.productId = d.productId();
    info.plugged = d.plugged;
    info.dfu = d.dfu;
    info.firmware = d.firmware;
    info.sampleRate = d.sampleRate;
    info.signalDb[0] = d.signalDb[0];
    info.signalDb[1] = d.signalDb[1];
    return info;
}

std::string newSerial (BusState& bus, Model model, const std::string& wanted)
{
    if (! wanted.empty())
        return wanted;
    std::string serial;
    do
        serial = makeSerial (model, bus.nextSerial++);
    while (bus.find (serial) != nullptr);
    return serial;
}

} // namespace

std::vector<UnitInfo> units()
{
    return SimDriver::locked ([] (SimDriver& d) {
        std::vector<UnitInfo> list;
        for (const auto& unit : d.bus().devices)
            list.push_back (infoOf (unit));
        return list;
    });
}

std::optional<UnitInfo> unit (const std::string& serial)
{
    return SimDriver::locked ([&] (SimDriver& d) -> std::optional<UnitInfo> {
        if (const auto* u = d.bus().find (serial))
            return infoOf (*u);
        return std::nullopt;
    });
}

std::uint32_t asioBufferSize()
{
    return SimDriver::locked ([] (SimDriver& d) { return d.bus().asioBufferSize; });
}

void clearBus()
{
    SimDriver::locked ([] (SimDriver& d) {
        d.persistBus ([] (BusState& bus) { bus.devices.clear(); });
    });
}

std::string plugNew (Model model, Firmware firmware, const std::string& serial)
{
    return SimDriver::locked ([&] (SimDriver& d) {
        std::string made;
        d.persistBus ([&] (BusState& bus) {
            made = newSerial (bus, model, serial);
            if (auto* existing = bus.find (made))
            {
                existing->plugged = true;
                ++existing->connection;
                return;
            }
            bus.devices.push_back (makeDevice (model, made, firmware));
        });
        return made;
    });
}

std::string plugOther (std::uint16_t vendorId, std::uint16_t productId, const std::string& serial)
{
    return SimDriver::locked ([&] (SimDriver& d) {
        std::string made;
        d.persistBus ([&] (BusState& bus) {
            made = newSerial (bus, Model::other, serial);
            auto unit = makeDevice (Model::other, made, { 1, 0, 0 });
            unit.vendorId = vendorId;
            unit.otherProductId = productId;
            bus.devices.push_back (std::move (unit));
        });
        return made;
    });
}

bool plug (const std::string& serial)
{
    return SimDriver::locked ([&] (SimDriver& d) {
        return d.persist (serial, [] (SimDevice& unit) {
            if (! unit.plugged)
            {
                unit.plugged = true;
                ++unit.connection;
            }
        });
    });
}

bool unplug (const std::string& serial)
{
    return SimDriver::locked ([&] (SimDriver& d) {
        d.live (serial) = {};
        return d.persist (serial, [] (SimDevice& unit) { unit.plugged = false; });
    });
}

bool editRecord (const std::string& serial, std::uint8_t recordId, std::uint16_t offset, const std::vector<std::uint8_t>& bytes)
{
    return SimDriver::locked ([&] (SimDriver& d) {
        const auto* unit = d.bus().find (serial);
        if (unit == nullptr)
            return false;
        const auto it = unit->records.find (recordId);
        if (it == unit->records.end() || std::size_t (offset) + bytes.size() > it->second.size())
            return false;
        return d.persist (serial, [&] (SimDevice& u) { std::copy (bytes.begin(), bytes.end(), u.records[recordId].begin() + offset); });
    });
}

std::optional<std::vector<std::uint8_t>> recordBytes (const std::string& serial, std::uint8_t recordId)
{
    return SimDriver::locked ([&] (SimDriver& d) -> std::optional<std::vector<std::uint8_t>> {
        auto* unit = d.bus().find (serial);
        if (unit == nullptr || ! unit->hasRecords())
            return std::nullopt;
        const std::uint8_t selector = recordId == apiRecordId && unit->model == Model::tandem2 ? 0 : deviceApiVersion;
        return d.readRecord (*unit, selector, recordId, false);
    });
}

bool setSignal (const std::string& serial, int input, double db)
{
    if (input < 0 || input > 1 || ! std::isfinite (db))
        return false;
    return SimDriver::locked (
        [&] (SimDriver& d) { return d.persist (serial, [&] (SimDevice& u) { u.signalDb[input] = std::clamp (db, -128.0, 20.0); }); });
}

bool setSignals (const std::string& serial, double db1, double db2)
{
    if (! std::isfinite (db1) || ! std::isfinite (db2))
        return false;
    return SimDriver::locked ([&] (SimDriver& d) {
        return d.persist (serial, [&] (SimDevice& u) {
            u.signalDb[0] = std::clamp (db1, -128.0, 20.0);
            u.signalDb[1] = std::clamp (db2, -128.0, 20.0);
        });
    });
}

bool setMeasurementOutcome (const std::string& serial, MeasurementOutcome outcome)
{
    return SimDriver::locked ([&] (SimDriver& d) {
        return d.persist (serial, [&] (SimDevice& u) { u.measurementOutcome = static_cast<std::uint8_t> (outcome); });
    });
}

bool pressButton (const std::string& serial)
{
    return SimDriver::locked ([&] (SimDriver& d) { return d.pressButton (serial); });
}

bool setCalibrationAnswers (const std::string& serial, bool answers)
{
    return SimDriver::locked ([&] (SimDriver& d) { return d.persist (serial, [&] (SimDevice& u) { u.answersCalibrations = answers; }); });
}

bool clipBurst (const std::string& serial, int input, int reads)
{
    if (input < 0 || input > 1 || reads < 0)
        return false;
    return SimDriver::locked ([&] (SimDriver& d) {
        return d.persist (serial, [&] (SimDevice& u) { u.clipBurst[input] = static_cast<std::uint16_t> (std::min (reads, 65535)); });
    });
}

bool setAuxConnected (const std::string& serial, bool connected)
{
    return SimDriver::locked ([&] (SimDriver& d) { return d.persist (serial, [&] (SimDevice& u) { u.auxConnected = connected; }); });
}

bool setMobileStatus (const std::string& serial, std::uint8_t status)
{
    return SimDriver::locked ([&] (SimDriver& d) { return d.persist (serial, [&] (SimDevice& u) { u.mobileStatus = status; }); });
}

namespace
{
// Puts a unit of that model into its other streaming mode, or back: it comes back as the
// other USB device. False when no such unit of that model is on the bus.
bool setOtherStreamingMode (const std::string& serial, Model model, bool on)
{
    return SimDriver::locked ([&] (SimDriver& d) {
        const auto* unit = d.bus().find (serial);
        if (unit == nullptr || unit->model != model)
            return false;
        return d.reconnect (serial, &SimDevice::altMode, on);
    });
}
} // namespace

bool setMobileStreamingMode (const std::string& serial, bool on)
{
    return setOtherStreamingMode (serial, Model::tandem6, on);
}

bool setTandem2StreamingMode (const std::string& serial, bool on)
{
    return setOtherStreamingMode (serial, Model::tandem2, on);
}

bool setDfuMode (const std::string& serial, bool dfu)
{
    return SimDriver::locked ([&] (SimDriver& d) { return d.reconnect (serial, &SimDevice::dfu, dfu); });
}

bool setFirmware (const std::string& serial, Firmware firmware)
{
    return SimDriver::locked ([&] (SimDriver& d) { return d.persist (serial, [&] (SimDevice& u) { u.firmware = firmware; }); });
}

std::vector<std::uint8_t> makeFirmwareImage (Model model, Firmware firmware, std::size_t size)
{
    using namespace firmwareImage;
    std::vector<std::uint8_t> image (std::max (size, headerSize), 0);
    std::memcpy (image.data(), magic, sizeof magic);
    image[tagAt] = tagOf (model);
    image[versionAt] = firmware.major;
    image[versionAt + 1] = firmware.minor;
    image[versionAt + 2] = firmware.patch;
    for (std::size_t i = headerSize; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t> (i * 31 + 7);
    return image;
}

void failTransfers (TransferFault kind, int count, const std::string& serial)
{
    SimDriver::locked ([&] (SimDriver& d) {
        d.faults.transfers.push_back ({ kind, count, serial });
    });
}

void failOpens (int count, const std::string& serial, int after)
{
    SimDriver::locked ([&] (SimDriver& d) {
        d.faults.openFailures = count;
        d.faults.opensBeforeFailing = after;
        d.faults.openSerial = serial;
    });
}

void failEnumeration (int count)
{
    SimDriver::locked ([&] (SimDriver& d) {
        d.faults.enumerationFailures = count;
    });
}

void setDownloadFault (DownloadFault fault, std::uint32_t resultCode)
{
    SimDriver::locked ([&] (SimDriver& d) {
        d.faults.download = fault;
        d.faults.downloadResult = resultCode;
    });
}

void overrideConfigDescriptor (const std::string& serial, const std::vector<std::uint8_t>& bytes, std::uint32_t reportedLength)
{
    SimDriver::locked ([&] (SimDriver& d) {
        d.faults.descriptors[serial] = { bytes, reportedLength };
    });
}

void clearFaults()
{
    SimDriver::locked ([] (SimDriver& d) {
        d.faults = {};
    });
}

void setMeasurementSteps (int steps)
{
    SimDriver::locked ([&] (SimDriver& d) {
        d.measurementSteps = std::max (1, steps);
    });
}

void setDownloadSteps (int steps)
{
    SimDriver::locked ([&] (SimDriver& d) {
        d.downloadSteps = std::max (1, steps);
    });
}

RequestLog requestLog()
{
    return SimDriver::locked ([] (SimDriver& d) {
        auto log = d.log;
        log.openHandles = static_cast<std::uint32_t> (d.handles.size());
        return log;
    });
}

std::vector<std::uint16_t> triggerLog (const std::string& serial)
{
    return SimDriver::locked ([&] (SimDriver& d) {
        const auto it = d.triggerLogs.find (serial);
        return it != d.triggerLogs.end() ? it->second : std::vector<std::uint16_t> {};
    });
}

std::vector<std::uint16_t> receivedCommands (const std::string& serial)
{
    return SimDriver::locked ([&] (SimDriver& d) {
        const auto* unit = d.bus().find (serial);
        return unit != nullptr ? unit->receivedCommands : std::vector<std::uint16_t> {};
    });
}

bool clearReceivedCommands (const std::string& serial)
{
    return SimDriver::locked ([&] (SimDriver& d) { return d.persist (serial, [] (SimDevice& u) { u.receivedCommands.clear(); }); });
}

void clearTriggerLog()
{
    SimDriver::locked ([] (SimDriver& d) { d.triggerLogs.clear(); });
}

} // namespace zsim::control
