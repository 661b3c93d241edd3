#include "SimDriver.h"

#include "zelmar_sim/SimRecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zsim
{

namespace
{

using namespace zelmar;

constexpr std::uint32_t audioControlEntity = 0x33;
constexpr std::uint32_t memRequestUac2 = 0x03;
constexpr std::uint32_t getMemRequestUac1 = 0x85;
constexpr std::uint32_t setMemRequestUac1 = 0x05;
constexpr std::uint32_t detachToDfuRequest = 0xF2;
constexpr std::uint32_t leaveDfuRequest = 0xF3;
constexpr std::size_t maxHandles = 64;
constexpr std::uint32_t invalidImageResult = 0x0B;

constexpr std::uint32_t sampleRates[] = { 44100, 48000, 88200, 96000, 176400, 192000 };

// DFU run-time interface number in application mode.
std::uint8_t dfuInterfaceOf (const SimDevice& d)
{
    if (d.dfu)
        return 0;
    return d.model == Model::tandem2 ? 3 : 4;
}

// The two-channel firmware from minor 11 on speaks the USB Audio Class 1 memory requests.
bool usesUac1 (const SimDevice& d)
{
    return d.model == Model::tandem2 && d.firmware.minor > 10;
}

int q88 (double db)
{
    return static_cast<int> (std::trunc (std::clamp (db, -128.0, 127.0) * 256.0));
}

double dbOf (const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return getI16 (bytes, at) / 256.0;
}

bool flagOn (std::uint8_t byte)
{
    return static_cast<std::int8_t> (byte) > 0;
}

constexpr double silence = -128.0;
constexpr double signalThreshold = -60.0;
constexpr double noiseCeiling = -40.0;
constexpr double targetLevel = -12.0;

// A version record of `size` bytes into `v`: the firmware's major, minor and patch from `at` on.
void versionRecord (std::size_t size, std::size_t at, const Firmware& firmware, std::vector<std::uint8_t>& v)
{
    v.assign (size, 0);
    v[at] = firmware.major;
    v[at + 1] = firmware.minor;
    v[at + 2] = firmware.patch;
}

} // namespace

SimDriver& SimDriver::get()
{
    static SimDriver driver;
    return driver;
}

SimDriver::SimDriver()
{
    retarget();
}

void SimDriver::retarget()
{
    file.emplace (stateFilePath());
    state = file->load();
    lastLook.reset();
    liveStates.clear();
    handles.clear();
    driverList.clear();
    for (const auto& d : state.devices)
        if (d.plugged)
            driverList.push_back (d.serial);
    image.reset();
    download = {};
    faults = {};
    log = {};
}

void SimDriver::refresh (bool recentLookWillDo)
{
    // Tests point the bus file elsewhere between cases; a new file is a new desk.
    const auto& path = stateFilePath();
    const auto now = std::chrono::steady_clock::now();
    if (path.native() != file->path().native() && path != file->path())
    {
        retarget();
        lastLook = now;
        return;
    }
    if (recentLookWillDo && lastLook && now - *lastLook < recentLook)
        return;
    if (file->changedSinceLastSeen())
        state = file->load();
    lastLook = now;
}

bool SimDriver::persist (std::string serial, const std::function<void (SimDevice&)>& edit)
{
    StateFile::Lock lock (*file);
    refresh();
    auto* device = state.find (serial);
    if (device == nullptr)
        return false;
    // An edit the file could not keep is undone, so memory and file stay alike.
    auto before = state;
    edit (*device);
    if (! file->save (state))
    {
        state = std::move (before);
        return false;
    }
    return true;
}

void SimDriver::persistBus (const std::function<void (BusState&)>& edit)
{
    StateFile::Lock lock (*file);
    refresh();
    auto before = state;
    edit (state);
    if (! file->save (state))
        state = std::move (before);
}

bool SimDriver::reconnect (std::string serial, bool SimDevice::*flag, bool on)
{
    live (serial) = {};
    return persist (std::move (serial), [flag, on] (SimDevice& unit) {
        if (unit.*flag != on)
        {
            unit.*flag = on;
            ++unit.connection;
        }
    });
}

SimDevice* SimDriver::deviceFor (Handle handle, Status& result)
{
    auto it = handles.find (handle);
    if (it == handles.end())
    {
        result = status::invalidHandle;
        return nullptr;
    }
    auto* device = state.find (it->second.first);
    if (device == nullptr || ! device->plugged || device->connection != it->second.second)
    {
        result = status::deviceNotPresent;
        return nullptr;
    }
    result = status::ok;
    return device;
}

Status SimDriver::enumerate()
{
    if (faults.enumerationFailures != 0)
    {
        if (faults.enumerationFailures > 0)
            --faults.enumerationFailures;
        return status::unsuccessful;
    }
    driverList.clear();
    for (const auto& d : state.devices)
        if (d.plugged)
            driverList.push_back (d.serial);
    return status::ok;
}

std::uint32_t SimDriver::deviceCount()
{
    return static_cast<std::uint32_t> (driverList.size());
}

Status SimDriver::openByIndex (std::uint32_t index, Handle* handle)
{
    if (handle == nullptr)
        return status::invalidParameter;
    *handle = 0;
    if (index >= driverList.size())
        return status::indexOutOfRange;
    const auto& serial = driverList[index];
    auto* device = state.find (serial);
    if (device == nullptr || ! device->plugged)
        return status::deviceNotPresent;
    if (faults.openFailures != 0 && (faults.openSerial.empty() || faults.openSerial == serial) && faults.opensBeforeFailing-- <= 0)
    {
        if (faults.openFailures > 0)
            --faults.openFailures;
        return status::unsuccessful;
    }
    if (handles.size() >= maxHandles)
        return status::tooManyHandles;
    const Handle h = nextHandle++;
    if (nextHandle == 0)
        nextHandle = 1;
    handles[h] = { serial, device->connection };
    *handle = h;
    return status::ok;
}

Status SimDriver::close (Handle handle)
{
    return handles.erase (handle) != 0 ? status::ok : status::invalidHandle;
}

std::vector<std::uint8_t> SimDriver::descriptorFor (const SimDevice& d) const
{
    std::vector<std::uint8_t> bytes = { 9, 2, 0, 0, 0, 1, 0, 0x80, 250 };
    auto addInterface = [&bytes] (std::uint8_t number, std::uint8_t cls, std::uint8_t subclass, std::uint8_t protocol) {
        bytes.insert (bytes.end(), { 9, 4, number, 0, 0, cls, subclass, protocol, 0 });
    };
    auto addDfuFunctional = [&bytes] { bytes.insert (bytes.end(), { 9, 0x21, 0x0B, 0xFF, 0, 0, 4, 0x10, 0x01 }); };
    if (d.dfu)
    {
        addInterface (0, 0xFE, 0x01, 0x02);
        addDfuFunctional();
    }
    else if (d.model == Model::other)
        addInterface (0, 0xFF, 0, 0);
    else
    {
        const std::uint8_t dfuNumber = dfuInterfaceOf (d);
        for (std::uint8_t n = 0; n < dfuNumber; ++n)
        {
            addInterface (n, 0x01, n == 0 ? 0x01 : 0x02, 0x20);
            // A class-specific descriptor after each audio interface, as real units have.
            bytes.insert (bytes.end(), { 6, 0x24, 0x01, 0x00, 0x02, 0x00 });
        }
        addInterface (dfuNumber, 0xFE, 0x01, 0x01);
        addDfuFunctional();
    }
    bytes[2] = static_cast<std::uint8_t> (bytes.size() & 0xFF);
    bytes[3] = static_cast<std::uint8_t> (bytes.size() >> 8);
    bytes[4] = static_cast<std::uint8_t> (dfuInterfaceOf (d) + 1);
    return bytes;
}

Status SimDriver::configDescriptor (Handle handle, void* buffer, std::uint32_t bufferSize, std::uint32_t* length)
{
    Status result;
    auto* device = deviceFor (handle, result);
    if (device == nullptr)
        return result;
    if (buffer == nullptr || length == nullptr)
        return status::invalidParameter;
    std::vector<std::uint8_t> bytes;
    std::uint32_t reported = 0;
    if (auto it = faults.descriptors.find (device->serial); it != faults.descriptors.end())
    {
        bytes = it->second.first;
        reported = it->second.second;
    }
    else
    {
        bytes = descriptorFor (*device);
        reported = static_cast<std::uint32_t> (bytes.size());
    }
    if (bytes.size() > bufferSize)
        return status::bufferTooSmall;
    std::memcpy (buffer, bytes.data(), bytes.size());
    *length = reported;
    return status::ok;
}

Status SimDriver::audioControl (bool set, Handle handle, std::uint32_t entity, std::uint32_t request, std::uint32_t selector,
                                std::uint32_t channel, void* data, std::uint32_t length, std::uint32_t* transferred)
{
    Status result;
    auto* device = deviceFor (handle, result);
    if (device == nullptr)
        return result;
    if (transferred == nullptr || (data == nullptr && length != 0))
        return status::invalidParameter;
    *transferred = 0;
    if (set)
    {
        log.lastSetRequest = request;
        ++log.sets;
    }
    else
    {
        log.lastGetRequest = request;
        ++log.gets;
    }

    std::optional<control::TransferFault> fault;
    for (auto& rule : faults.transfers)
        if (rule.remaining != 0 && (rule.serial.empty() || rule.serial == device->serial))
        {
            fault = rule.kind;
            if (rule.remaining > 0)
                --rule.remaining;
            break;
        }
    if (fault == control::TransferFault::fail)
        return status::requestStalled;
    if (fault == control::TransferFault::zeroBytes)
        return status::ok;

    if (entity != audioControlEntity || device->dfu || ! device->hasRecords() || selector > 0xFF || channel > 0xFF)
        return status::requestStalled;
    const bool uac1 = usesUac1 (*device);
    const std::uint32_t expected = set ? (uac1 ? setMemRequestUac1 : memRequestUac2) : (uac1 ? getMemRequestUac1 : memRequestUac2);
    if (request != expected)
        return status::requestStalled;

    std::uint32_t moved = 0;
    if (set)
    {
        if (! writeRecord (*device, std::uint8_t (selector), std::uint8_t (channel), static_cast<const std::uint8_t*> (data), length))
            return status::requestStalled;
        moved = length;
    }
    else
    {
        // Answered into a buffer kept between calls: a poll allocates nothing.
        if (! readRecord (*device, std::uint8_t (selector), std::uint8_t (channel), true, answer))
            return status::requestStalled;
        moved = std::min<std::uint32_t> (length, static_cast<std::uint32_t> (answer.size()));
        if (moved > 0)
            std::memcpy (data, answer.data(), moved);
    }
    if (fault == control::TransferFault::shortTransfer && moved > 0)
        --moved;
    *transferred = moved;
    return status::ok;
}

std::optional<std::vector<std::uint8_t>> SimDriver::readRecord (SimDevice& unit, std::uint8_t selector, std::uint8_t id, bool tick)
{
    std::vector<std::uint8_t> bytes;
    if (! readRecord (unit, selector, id, tick, bytes))
        return std::nullopt;
    return bytes;
}

bool SimDriver::readRecord (SimDevice& unit, std::uint8_t selector, std::uint8_t id, bool tick, std::vector<std::uint8_t>& out)
{
    const bool statusRead = selector == deviceApiVersion && id == (unit.model == Model::tandem6 ? t6::statusId : t2::statusId);
    if (! (tick && statusRead))
        return answerRead (unit, selector, id, tick, out);
    // A finished measurement saves the bus, which may reload it: find the unit again.
    const std::string serial = unit.serial;
    tickStatus (unit);
    auto* again = state.find (serial);
    if (again == nullptr)
        return false;
    return answerRead (*again, selector, id, tick, out);
}

bool SimDriver::answerRead (SimDevice& d, std::uint8_t selector, std::uint8_t id, bool tick, std::vector<std::uint8_t>& out)
{
    if (selector == 0)
    {
        if (id != apiRecordId)
            return false;
        out.assign (apiRecordSize, 0);
        out[0] = deviceApiVersion;
        return true;
    }
    if (selector != deviceApiVersion)
        return false;
    if (auto it = d.records.find (id); it != d.records.end())
    {
        out.assign (it->second.begin(), it->second.end());
        return true;
    }

    auto& lv = live (d.serial);
    if (d.model == Model::tandem6)
    {
        using namespace t6;
        if (id == versionId)
        {
            versionRecord (versionSize, versionFirmware, d.firmware, out);
            return true;
        }
        if (id == statusId)
        {
            auto& s = out;
            s.assign (statusSize, 0);
            s[statusAux] = d.auxConnected ? 1 : 0;
            s[statusMobile] = d.mobileStatus;
            for (int i = 0; i < 2; ++i)
                s[statusAutosetup + i] = lv.calibration[i].result;
            return true;
        }
        if (id == levelsId)
        {
            const auto& settings = d.records[settingsId];
            auto& l = out;
            l.assign (levelsSize, 0);
            double inputs[2];
            bool inBurst = false;
            for (int i = 0; i < 2; ++i)
            {
                const double level = d.signalDb[i] + dbOf (settings, settingsInVolume + 2 * i);
                inBurst = inBurst || (tick && d.clipBurst[i] > 0);
                if (tick && (level > 0.0 || d.clipBurst[i] > 0))
                    ++lv.clipWords[i];
                inputs[i] = std::min (level, 0.0);
                putI16 (l, levelsIn + 2 * i, q88 (inputs[i]));
                putI16 (l, levelsEqualizer + 4 * i, q88 (inputs[i]));
                putI16 (l, levelsEqualizer + 4 * i + 2, q88 (inputs[i]));
                putI16 (l, levelsCompressor + 4 * i, q88 (inputs[i]));
                putI16 (l, levelsExpander + 4 * i, q88 (inputs[i]));
                putU32 (l, levelsClip + 4 * i, lv.clipWords[i]);
            }
            const double mix = std::max (flagOn (settings[settingsInMute]) ? silence : inputs[0],
                                         flagOn (settings[settingsInMute + 1]) ? silence : inputs[1]);
            for (int k = 0; k < 5; ++k)
            {
                const bool muted = flagOn (settings[settingsOutMute + k]);
                const double out = muted ? silence : std::min (mix + dbOf (settings, settingsOutVolume + 2 * k), 0.0);
                putI16 (l, levelsOut + 4 * k, q88 (out));
                putI16 (l, levelsOut + 4 * k + 2, q88 (out));
            }
            const double aux = d.auxConnected ? -30.0 : silence;
            const double mobile = d.mobileStatus == 1 ? -30.0 : silence;
            putI16 (l, levelsAux, q88 (aux));
            putI16 (l, levelsAux + 2, q88 (aux));
            putI16 (l, levelsMobile, q88 (mobile));
            putI16 (l, levelsMobile + 2, q88 (mobile));
            for (int p = 0; p < 4; ++p)
            {
                putI16 (l, levelsPlayback + 4 * p, q88 (silence));
                putI16 (l, levelsPlayback + 4 * p + 2, q88 (silence));
            }
            // Key inputs of the duckers (aux, mobile, then the silent playback pairs), the
            // maximizers of both mixes and the loopbacks; no processor reduces anything.
            const double duckerKeys[6] = { aux, mobile, silence, silence, silence, silence };
            for (int k = 0; k < 6; ++k)
                putI16 (l, levelsDucker + 4 * k, q88 (duckerKeys[k]));
            for (int m = 0; m < 2; ++m)
                putI16 (l, levelsMaximizer + 4 * m, q88 (mix));
            for (const auto at : { levelsLoopback1, levelsLoopback2, levelsLoopback3 })
            {
                putI16 (l, at, q88 (mix));
                putI16 (l, at + 2, q88 (mix));
            }
            // One read of a clip burst used up; saving may reload the bus, so the unit is
            // found again by its serial.
            if (inBurst)
                persist (std::string (d.serial), [] (SimDevice& unit) {
                    for (auto& left : unit.clipBurst)
                        if (left > 0)
                            --left;
                });
            return true;
        }
        return false;
    }

    using namespace t2;
    if (id == versionId)
    {
        versionRecord (versionSize, 0, d.firmware, out);
        return true;
    }
    if (id == statusId)
    {
        const auto& settings = d.records[settingsId];
        auto& s = out;
        s.assign (statusSize, 0);
        const double gains[2] = { dbOf (settings, micGain), dbOf (settings, instGain) };
        const bool mutes[2] = { settings[micMute] != 0, settings[instMute] != 0 };
        double inputs[2];
        for (int i = 0; i < 2; ++i)
        {
            const double level = d.signalDb[i] + gains[i];
            if (tick && level > 0.0)
                ++lv.clipCounts[i];
            inputs[i] = std::min (level, 0.0);
        }
        // Gain reduction of a switched-on compressor: 2:1 above -20 dBFS, at most 20 dB.
        const bool compressors[2] = { settings[micCompressor] != 0, settings[instCompressor] != 0 };
        std::uint8_t reductions[2] = {};
        for (int i = 0; i < 2; ++i)
            if (compressors[i])
                reductions[i] = static_cast<std::uint8_t> (std::lround (std::clamp ((inputs[i] + 20.0) * 0.5, 0.0, 20.0)));
        putI16 (s, statusMicLevel, q88 (inputs[0]));
        s[statusMicGain] = reductions[0];
        putI16 (s, statusInstLevel, q88 (inputs[1]));
        s[statusInstGain] = reductions[1];
        const double mix = std::max (mutes[0] ? silence : inputs[0], mutes[1] ? silence : inputs[1]);
        const double loop = settings[loopbackMute] != 0 ? silence : mix;
        putI16 (s, statusLoopback, q88 (loop));
        putI16 (s, statusLoopback + 2, q88 (loop));
        const double speaker = settings[speakerMute] != 0 ? silence : std::min (mix + dbOf (settings, speakerVolume), 0.0);
        const double phones = settings[headphoneMute] != 0 ? silence : std::min (mix + dbOf (settings, headphoneVolume), 0.0);
        putI16 (s, statusSpeaker, q88 (speaker));
        putI16 (s, statusSpeaker + 2, q88 (speaker));
        putI16 (s, statusHeadphone, q88 (phones));
        putI16 (s, statusHeadphone + 2, q88 (phones));
        s[statusAutosetupFlags] = lv.resultFlags;
        s[statusAutosetupProgress] = static_cast<std::uint8_t> (lv.progress);
        s[statusAutosetupActive] = lv.measurementActive ? 1 : 0;
        s[statusButtonEvents] = d.buttonEvents;
        putU16 (s, statusMicClips, lv.clipCounts[0]);
        putU16 (s, statusInstClips, lv.clipCounts[1]);
        return true;
    }
    return false;
}

void SimDriver::tickStatus (SimDevice& d)
{
    auto& lv = live (d.serial);
    const std::string serial = d.serial;
    const double signals[2] = { d.signalDb[0], d.signalDb[1] };
    if (d.model == Model::tandem6)
    {
        for (int i = 0; i < 2; ++i)
        {
            auto& cal = lv.calibration[i];
            if (cal.kind == t6::calibrationNone || --cal.remaining > 0)
                continue;
            const double signal = signals[i];
            const bool found = signal > signalThreshold;
            cal.result = found ? t6::autosetupDone : t6::autosetupNoSignal;
            const auto kind = cal.kind;
            cal.kind = t6::calibrationNone;
            if (! found)
                continue;
            persist (serial, [i, kind, signal] (SimDevice& unit) {
                if (kind == t6::calibrationGain)
                    putI16 (unit.records[t6::settingsId], t6::settingsInVolume + 2 * i, q88 (std::clamp (targetLevel - signal, 0.0, 60.0)));
                else
                    putI16 (unit.records[t6::dspId], 68 + 16 * i + 2, q88 (signal + 6.0));
            });
        }
        return;
    }

    if (lv.measurement == 0 || lv.progress >= 100)
        return;
    const auto outcome = static_cast<control::MeasurementOutcome> (d.measurementOutcome);
    lv.progress = std::min (100, lv.progress + std::max (1, 100 / std::max (1, measurementSteps)));
    if (outcome == control::MeasurementOutcome::neverEnds)
        lv.progress = std::min (lv.progress, 99);
    if (lv.progress < 100)
        return;

    using namespace t2;
    const bool autoGain = lv.measurement <= command::autoGainBoth;
    const bool mic = lv.measurement == command::autoGainMic || lv.measurement == command::autoGainBoth
                     || lv.measurement == command::denoiseMic || lv.measurement == command::denoiseBoth;
    const bool inst = ! (lv.measurement == command::autoGainMic || lv.measurement == command::denoiseMic);
    const double loudest = std::max (mic ? signals[0] : silence, inst ? signals[1] : silence);
    const bool bySignal = autoGain ? loudest > signalThreshold : loudest < noiseCeiling;
    const bool success = outcome == control::MeasurementOutcome::pass || (outcome == control::MeasurementOutcome::bySignal && bySignal);
    lv.resultFlags = success ? 0x20 : 0x00;
    if (! success)
        return;
    persist (serial, [autoGain, mic, inst, signals] (SimDevice& unit) {
        auto& settings = unit.records[settingsId];
        if (autoGain)
        {
            if (mic)
                putI16 (settings, micGain, q88 (std::clamp (targetLevel - signals[0], 0.0, 72.0)));
            if (inst)
                putI16 (settings, instGain, q88 (std::clamp (targetLevel - signals[1], 0.0, 60.0)));
            return;
        }
        if (mic)
        {
            settings[micExpander] = 1;
            settings[micExpanderThr] = static_cast<std::uint8_t> (static_cast<std::int8_t> (std::clamp (signals[0] + 6.0, -127.0, 0.0)));
        }
        if (inst)
        {
            settings[instExpander] = 1;
            settings[instExpanderThr] = static_cast<std::uint8_t> (static_cast<std::int8_t> (std::clamp (signals[1] + 6.0, -127.0, 0.0)));
        }
    });
}

bool SimDriver::writeRecord (SimDevice& d, std::uint8_t selector, std::uint8_t id, const std::uint8_t* data, std::uint32_t length)
{
    if (selector != deviceApiVersion)
        return false;
    if (auto it = d.records.find (id); it != d.records.end())
    {
        if (length != it->second.size())
            return false;
        std::vector<std::uint8_t> bytes (data, data + length);
        return persist (d.serial, [id, &bytes] (SimDevice& unit) { unit.records[id] = bytes; });
    }
    if (d.model == Model::tandem6 && id == t6::eventId)
    {
        if (length != t6::eventSize)
            return false;
        for (int i = 0; i < 2; ++i)
            if (data[i] == t6::calibrationGain || data[i] == t6::calibrationNoise)
                startCalibration (d, i, data[i]);
        return true;
    }
    if (d.model == Model::tandem2 && id == t2::triggersId)
    {
        if (length != t2::triggersSize)
            return false;
        const auto cmd = static_cast<std::uint16_t> (data[0] | data[1] << 8);
        triggerLogs[d.serial].push_back (cmd);
        const std::string serial = d.serial;
        runTrigger (d, cmd);
        // Kept in the bus file too, so another process (a test driving the program) sees
        // what the unit was told; the trigger may have reloaded the bus, so by serial.
        persist (serial, [cmd] (SimDevice& unit) {
            unit.receivedCommands.push_back (cmd);
            if (unit.receivedCommands.size() > SimDevice::keptCommands)
                unit.receivedCommands.erase (unit.receivedCommands.begin());
        });
        return true;
    }
    return false;
}

void SimDriver::startCalibration (SimDevice& d, int input, std::uint8_t kind)
{
    if (! d.answersCalibrations)
        return;
    auto& cal = live (d.serial).calibration[input];
    cal.kind = kind;
    cal.remaining = std::max (1, measurementSteps);
    cal.result = 0;
}

void SimDriver::runTrigger (SimDevice& d, std::uint16_t cmd)
{
    using namespace t2;
    auto& lv = live (d.serial);
    switch (cmd)
    {
        case command::autoGainMic:
        case command::autoGainInst:
        case command::autoGainBoth:
        case command::denoiseMic:
        case command::denoiseInst:
        case command::denoiseBoth:
            lv.measurement = cmd;
            lv.measurementActive = true;
            lv.progress = 0;
            lv.resultFlags = 0;
            break;
        case command::measurementMode:
            lv.measurementActive = true;
            break;
        case command::endMeasurement:
            lv.measurement = 0;
            lv.measurementActive = false;
            break;
        case command::resetLeds:
            persist (d.serial, [] (SimDevice& unit) {
                auto& settings = unit.records[settingsId];
                std::copy (std::begin (defaultLedColours), std::end (defaultLedColours), settings.begin() + ledColours);
            });
            break;
        case command::resetToFactory:
            persist (d.serial, [] (SimDevice& unit) {
                auto& settings = unit.records[settingsId];
                const auto kept = std::vector<std::uint8_t> (settings.begin() + bufferSize, settings.end());
                settings = factoryRecords (Model::tandem2)[settingsId];
                std::copy (kept.begin(), kept.end(), settings.begin() + bufferSize);
            });
            break;
        case command::enterMacStreaming:
        case command::leaveMacStreaming:
        {
            const bool on = cmd == command::enterMacStreaming;
            // The unit restarts: it leaves the bus and comes back under the other product ID.
            if (d.altMode != on)
                reconnect (d.serial, &SimDevice::altMode, on);
            break;
        }
        default: break;
    }
}

bool SimDriver::pressButton (const std::string& serial)
{
    refresh();
    auto* d = state.find (serial);
    if (d == nullptr || d->model != Model::tandem2 || ! d->plugged || d->dfu)
        return false;
    return persist (serial, [] (SimDevice& unit) {
        using namespace t2;
        auto& s = unit.records[settingsId];
        ++unit.buttonEvents;
        // The unit carries out every short-press action itself except showing the program.
        switch (s[customShort])
        {
            case 1:
            case 2:
            {
                const bool phonesMuted = s[headphoneMute] != 0;
                s[headphoneMute] = phonesMuted ? 0 : 1;
                s[speakerMute] = phonesMuted ? 1 : 0;
                if (s[customShort] == 2)
                    s[micMute] = s[headphoneMute];
                break;
            }
            case 8: s[headphoneDim] = s[headphoneDim] ? 0 : 1; break;
            case 9: s[headphoneMono] = s[headphoneMono] ? 0 : 1; break;
            case 12: s[micPreampStyle] = static_cast<std::uint8_t> ((s[micPreampStyle] + 1) % 3); break;
            case 13: s[instPreampStyle] = static_cast<std::uint8_t> ((s[instPreampStyle] + 1) % 3); break;
            case 14: s[ledBrightness] = static_cast<std::uint8_t> (s[ledBrightness] >= 100 ? 20 : s[ledBrightness] + 40); break;
            default: break;
        }
    });
}

Status SimDriver::vendorOut (Handle handle, std::uint32_t request, std::uint32_t index, std::uint32_t length, std::uint32_t* transferred)
{
    Status result;
    auto* device = deviceFor (handle, result);
    if (device == nullptr)
        return result;
    if (transferred != nullptr)
        *transferred = 0;
    if (device->model == Model::other || length != 0 || (index & 0xFF) != dfuInterfaceOf (*device))
        return status::requestStalled;
    if (request != detachToDfuRequest && request != leaveDfuRequest)
        return status::requestStalled;
    const bool toDfu = request == detachToDfuRequest;
    if (device->dfu == toDfu)
        return status::requestStalled;
    // The unit detaches and comes back in the other mode under the same serial.
    reconnect (device->serial, &SimDevice::dfu, toDfu);
    return status::ok;
}

Status SimDriver::setSampleRate (Handle handle, std::uint32_t rate)
{
    Status result;
    auto* device = deviceFor (handle, result);
    if (device == nullptr)
        return result;
    if (device->dfu || device->model == Model::other)
        return status::requestStalled;
    if (std::find (std::begin (sampleRates), std::end (sampleRates), rate) == std::end (sampleRates))
        return status::invalidParameter;
    persist (device->serial, [rate] (SimDevice& unit) { unit.sampleRate = rate; });
    return status::ok;
}

Status SimDriver::loadImage (const void* data, std::uint32_t length)
{
    if (data == nullptr || length == 0)
        return status::invalidParameter;
    const auto* bytes = static_cast<const std::uint8_t*> (data);
    image.emplace (bytes, bytes + length);
    return status::ok;
}

Status SimDriver::unloadImage()
{
    if (! image)
        return status::noFirmwareImage;
    image.reset();
    return status::ok;
}

Status SimDriver::startDownload (std::uint32_t index, std::uint32_t flags)
{
    if (! image)
        return status::noFirmwareImage;
    if (download.active)
        return status::dfuBusy;
    if (flags != 0 && flags != 16)
        return status::invalidParameter;
    if (index >= driverList.size())
        return status::indexOutOfRange;
    auto* device = state.find (driverList[index]);
    if (device == nullptr || ! device->plugged)
        return status::deviceNotPresent;
    if (device->model == Model::other)
        return status::requestStalled;

    download = {};
    download.active = true;
    download.serial = device->serial;
    download.total = static_cast<std::uint32_t> (image->size());
    download.dfuState = dfu::running;
    const auto& img = *image;
    using namespace firmwareImage;
    download.imageValid
        = img.size() >= headerSize && std::memcmp (img.data(), magic, sizeof magic) == 0 && img[tagAt] == tagOf (device->model);
    if (download.imageValid)
        download.target = { img[versionAt], img[versionAt + 1], img[versionAt + 2] };
    // The last use of `device`: saving may reload the bus, which leaves it dangling.
    reconnect (device->serial, &SimDevice::dfu, true);
    return status::ok;
}

Status SimDriver::dfuStatus (std::uint32_t* dfuState, std::uint32_t* done, std::uint32_t* total, std::uint32_t* result)
{
    if (dfuState == nullptr || done == nullptr || total == nullptr || result == nullptr)
        return status::invalidParameter;
    if (download.active && download.dfuState == dfu::running)
    {
        const std::uint32_t chunk = std::max<std::uint32_t> (1, (download.total + downloadSteps - 1) / std::max (1, downloadSteps));
        if (faults.download == control::DownloadFault::neverEnds)
            download.done = download.total / 2;
        else
            download.done = std::min (download.total, download.done + chunk);
        if (download.done >= download.total && faults.download != control::DownloadFault::neverEnds)
        {
            if (faults.download == control::DownloadFault::fail || ! download.imageValid)
            {
                download.dfuState = dfu::failed;
                download.result = faults.download == control::DownloadFault::fail ? faults.downloadResult : invalidImageResult;
            }
            else
            {
                download.dfuState = dfu::finished;
                download.result = 0;
                const Firmware target = download.target;
                persist (download.serial, [target] (SimDevice& unit) {
                    unit.firmware = target;
                    unit.dfu = false;
                    ++unit.connection;
                });
            }
        }
    }
    *dfuState = download.dfuState;
    *done = download.done;
    *total = faults.download == control::DownloadFault::zeroTotal && download.dfuState == dfu::running ? 0 : download.total;
    *result = download.result;
    return status::ok;
}

Status SimDriver::endDfu()
{
    download = {};
    return status::ok;
}

} // namespace zsim
