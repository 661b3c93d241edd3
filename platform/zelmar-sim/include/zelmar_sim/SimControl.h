#pragma once

// In-process control of the simulated driver library: what a person does with the hardware
// (plug, unplug, knobs, signal, the custom button) and faults for tests. Link `zelmar_sim`
// to use it; the program itself reaches the library only through its "ZELMAR_" entry points.

#include "zelmar_sim/SimBus.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#define ZSIM_EXPORT __attribute__ ((visibility ("default")))

namespace zsim::control
{

// What a listing shows of one unit.
struct UnitInfo
{
    std::string serial;
    Model model = Model::tandem6;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    bool plugged = false;
    bool dfu = false;
    Firmware firmware;
    std::uint32_t sampleRate = 0;
    double signalDb[2] = {};
};

enum class TransferFault
{
    fail,  // the driver reports an error
    shortTransfer, // success with one byte less than asked
    zeroBytes, // success with nothing moved
};

enum class DownloadFault
{
    none,
    fail,      // ends in the failed state with the given result code
    neverEnds, // stays running at half way
    zeroTotal, // reports a total of 0 bytes while running
};

// Units on the bus, plugged or not, in bus order.
ZSIM_EXPORT std::vector<UnitInfo> units();
ZSIM_EXPORT std::optional<UnitInfo> unit (const std::string& serial);
ZSIM_EXPORT std::uint32_t asioBufferSize();

// Removes every unit from the bus (and from the bus file).
ZSIM_EXPORT void clearBus();
// Plugs in a new unit with factory settings; returns its serial (made up when empty).
ZSIM_EXPORT std::string plugNew (Model model, Firmware firmware, const std::string& serial = {});
// Plugs in a unit of another product or vendor (for filters); returns its serial.
ZSIM_EXPORT std::string plugOther (std::uint16_t vendorId, std::uint16_t productId, const std::string& serial = {});
// Plugs a known unit back in, or pulls it out; false for an unknown serial.
ZSIM_EXPORT bool plug (const std::string& serial);
ZSIM_EXPORT bool unplug (const std::string& serial);

// Hardware-side edit of stored record bytes (a knob turned on the unit).
ZSIM_EXPORT bool editRecord (const std::string& serial, std::uint8_t recordId, std::uint16_t offset, const std::vector<std::uint8_t>& bytes);
// Record bytes as the unit would answer a read now (stored or made up).
ZSIM_EXPORT std::optional<std::vector<std::uint8_t>> recordBytes (const std::string& serial, std::uint8_t recordId);
// Level of the signal at an input (0 or 1), dBFS.
ZSIM_EXPORT bool setSignal (const std::string& serial, int input, double db);
// Both inputs' signal levels in one change of the bus.
ZSIM_EXPORT bool setSignals (const std::string& serial, double db1, double db2);
// The custom button of a TANDEM 2.
ZSIM_EXPORT bool pressButton (const std::string& serial);
// Whether a TANDEM 6 takes up the gain and noise calibrations it is asked for; one that
// does not leaves its calibration status as it was.
ZSIM_EXPORT bool setCalibrationAnswers (const std::string& serial, bool answers);
// The input (0 or 1) of a TANDEM 6 reports a clip in each of the next `reads` level reads.
ZSIM_EXPORT bool clipBurst (const std::string& serial, int input, int reads);
ZSIM_EXPORT bool setAuxConnected (const std::string& serial, bool connected);
ZSIM_EXPORT bool setMobileStatus (const std::string& serial, std::uint8_t status);
// The mobile-streaming switch of a TANDEM 6: the unit restarts under the other product ID.
ZSIM_EXPORT bool setMobileStreamingMode (const std::string& serial, bool on);
// Device mode 1 of a TANDEM 2, its streaming mode: the unit restarts under product 2.
ZSIM_EXPORT bool setTandem2StreamingMode (const std::string& serial, bool on);
ZSIM_EXPORT bool setDfuMode (const std::string& serial, bool dfu);
ZSIM_EXPORT bool setFirmware (const std::string& serial, Firmware firmware);

// A firmware image (without file suffix) that the simulated units accept.
ZSIM_EXPORT std::vector<std::uint8_t> makeFirmwareImage (Model model, Firmware firmware, std::size_t size = 4096);

// Faults. A count below 0 lasts until cleared; an empty serial means any unit.
ZSIM_EXPORT void failTransfers (TransferFault kind, int count, const std::string& serial = {});
// Opens fail after `after` more have succeeded.
ZSIM_EXPORT void failOpens (int count, const std::string& serial = {}, int after = 0);
ZSIM_EXPORT void failEnumeration (int count);
ZSIM_EXPORT void setDownloadFault (DownloadFault fault, std::uint32_t resultCode = 0x1F);
// Replaces a unit's configuration descriptor set and the length the driver reports for it.
ZSIM_EXPORT void overrideConfigDescriptor (const std::string& serial, const std::vector<std::uint8_t>& bytes, std::uint32_t reportedLength);
ZSIM_EXPORT void clearFaults();

// How a TANDEM 2's measurements end from now on.
enum class MeasurementOutcome : std::uint8_t
{
    bySignal = 0, // auto gain passes with a signal, denoise passes in quiet
    pass = 1,
    fail = 2,
    neverEnds = 3, // the progress stops at 99 %
};
ZSIM_EXPORT bool setMeasurementOutcome (const std::string& serial, MeasurementOutcome outcome);

// Status reads a measurement or calibration takes (50 unless set); status polls a download takes.
ZSIM_EXPORT void setMeasurementSteps (int steps);
ZSIM_EXPORT void setDownloadSteps (int steps);

// Last audio-control request codes the driver saw (get, set) and open handles.
struct RequestLog
{
    std::uint32_t lastGetRequest = 0;
    std::uint32_t lastSetRequest = 0;
    std::uint64_t gets = 0;
    std::uint64_t sets = 0;
    std::uint32_t openHandles = 0;
};
ZSIM_EXPORT RequestLog requestLog();

// Commands a TANDEM 2 received through its trigger record in this process, oldest first.
ZSIM_EXPORT std::vector<std::uint16_t> triggerLog (const std::string& serial);
// Forgets the received commands of every unit.
ZSIM_EXPORT void clearTriggerLog();
// The last commands a TANDEM 2 received through its trigger record in any process (kept
// in the bus file), oldest first; and forgetting them.
ZSIM_EXPORT std::vector<std::uint16_t> receivedCommands (const std::string& serial);
ZSIM_EXPORT bool clearReceivedCommands (const std::string& serial);

} // namespace zsim::control
