#include "device/Tandem6Device.h"

#include "device/DeviceConstants.h"

#include <algorithm>
#include <cmath>

namespace VSL::Tandem6
{

using namespace APIv1;

int16_t computeAutoMakeupGain(double ratio, double thresholdDb)
{
    if (thresholdDb > -6.0)
        return 0;
    double gain = -6.0 - (1.0 - 1.0 / std::max(1.0, ratio)) * thresholdDb;
    gain = std::clamp(gain, 0.0, 60.0);
    return static_cast<int16_t>(std::trunc(gain * 256.0));
}

Tandem6Device::Tandem6Device(const VarselDeviceID& id_, const std::vector<UsbId>& ids_,
                             std::unique_ptr<IVarselDeviceBackend> backend_)
    : VarselDevice(id_, ids_, std::move(backend_))
{
    // The enumerated instance text ends in characters that are not part of the serial.
    // A shorter text cannot carry them and is kept whole.
    if (id.instance.size() >= instanceSuffixLength)
        id.instance.erase(id.instance.size() - instanceSuffixLength);
}

Tandem6MobileDevice::Tandem6MobileDevice(const VarselDeviceID& id_, const std::vector<UsbId>& ids_,
                                         std::unique_ptr<IVarselDeviceBackend> backend_)
    : VarselDevice(id_, ids_, std::move(backend_))
{
}

int Tandem6Device::open(bool allowDfu)
{
    const int result = VarselDevice::open(allowDfu);

    if (backend->isInDfuMode())
    {
        // In DFU mode the back-end decoded the revision word as major.minor; the
        // firmware counts it as one digit each.
        const auto oldMajor = info->firmwareMajor;
        const auto oldMinor = info->firmwareMinor;
        info->firmwareMajor = static_cast<uint16_t>(oldMajor / 10);
        info->firmwareMinor = static_cast<uint16_t>(oldMajor % 10);
        info->firmwarePatch = oldMinor;
        return result;
    }

    read(versionRecord);
    info->firmwareMajor = versionRecord->fw_major;
    info->firmwareMinor = versionRecord->fw_minor;
    info->firmwarePatch = versionRecord->fw_patch;

    readAndAdopt([this] { readAll(); }, [this] { adoptDeviceCopies(); });

    // The buffer size the interface kept is asked for again; the desired settings already
    // hold it, as they were just taken from the device copy.
    const auto stored = settingsCopies.device->ex.buffer_size;
    if (isKnownBufferSize(stored))
        bufferSizes.desired = stored;
    return result;
}

void Tandem6Device::adoptDeviceCopies()
{
    settingsCopies.commit();
    mixerCopies.commit();
    dspCopies.commit();
    sampleRates.commit();
    bufferSizes.commit();
}

void Tandem6Device::readAll()
{
    read(settingsCopies.device);
    read(mixerCopies.device);
    read(dspCopies.device);
    readRateAndBufferSize(sampleRates, bufferSizes);
}

void Tandem6Device::readStatus()
{
    read(statusRecord);
}

void Tandem6Device::readLevels()
{
    lastLevels.copyFrom(currentLevels);
    read(currentLevels);
}

void Tandem6Device::applyAutoMakeup()
{
    for (int input = 0; input < 2; ++input)
    {
        if (!autoMakeup[input])
            continue;
        auto& c = dspCopies.desired->ctweak[input];
        c.makeupdb = computeAutoMakeupGain(c.ratio / 256.0, c.thrdb / 256.0);
    }
}

void Tandem6Device::setAutoMakeup(int input, bool on)
{
    if (!isMicInput(input))
        return;
    autoMakeup[input] = on;
    if (!on)
        return;
    const auto& c = dspCopies.device->ctweak[input];
    dspCopies.desired->ctweak[input].makeupdb = computeAutoMakeupGain(c.ratio / 256.0, c.thrdb / 256.0);
}

namespace
{
// Stages of a sync, in the order the records are brought in step.
enum SyncStage
{
    settingsStage,
    mixerStage,
    dspStage,
    numbersStage,
    doneStage
};
} // namespace

void Tandem6Device::rollbackFrom(int stage)
{
    if (stage <= settingsStage)
        settingsCopies.rollback();
    if (stage <= mixerStage)
        mixerCopies.rollback();
    if (stage <= dspStage)
        dspCopies.rollback();
    if (stage <= numbersStage)
    {
        sampleRates.rollback();
        bufferSizes.rollback();
    }
}

void Tandem6Device::sync(bool full)
{
    requireAppMode();

    settingsCopies.beginSync();
    mixerCopies.beginSync();
    dspCopies.beginSync();
    sampleRates.beginSync();
    bufferSizes.beginSync();

    int stage = settingsStage;
    try
    {
        readStatus();
        if (full)
            readAll();

        // Each record is committed as soon as it is in step with the interface. A failure
        // rolls back the records not yet committed, so the user's edits in them still
        // differ from the previous copy and go out with the next sync.
        if (settingsCopies.edited())
        {
            settingsCopies.merge(settingsFieldTable);
            write(settingsCopies.device);
        }
        settingsCopies.commit();
        stage = mixerStage;

        if (mixerCopies.edited())
        {
            mixerCopies.merge(mixerFieldTable);
            write(mixerCopies.device);
        }
        mixerCopies.commit();
        stage = dspStage;

        if (dspCopies.edited())
        {
            applyAutoMakeup();
            dspCopies.merge(dspTweakingFieldTable);
            write(dspCopies.device);
        }
        dspCopies.commit();
        stage = numbersStage;

        sendEditedRateAndBufferSize(sampleRates, bufferSizes);
        sampleRates.commit();
        bufferSizes.commit();
        stage = doneStage;
    }
    catch (...)
    {
        rollbackFrom(stage);
        throw;
    }

    // A failed event write leaves the commands set; the next sync sends them again.
    if (!eventRecord.isAllZero())
    {
        write(eventRecord);
        eventRecord.clear();
    }
}

int Tandem6Device::runFirmwareUpdate(const VarselDeviceFWHolder& image, std::atomic<int>& progress)
{
    bool downloadFlag = true;
    if (backend->open(id) != 0)
    {
        if (const auto reported = backend->getDeviceInfo())
            downloadFlag = reported->firmwareMajor < 12;
        backend->resetIntoDfu(true);
        backend->close();
        // The interface restarts as a DFU device.
        clock->sleepFor(dfuRestartWait);
    }
    return downloadThroughBackend(image, progress, downloadFlag);
}

} // namespace VSL::Tandem6
