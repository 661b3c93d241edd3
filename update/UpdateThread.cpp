#include "update/UpdateThread.h"

#include "device/VarselDevice.h"
#include "device/VarselDeviceFWHolder.h"
#include "update/UpdatePages.h"
#include "update/UpdateRules.h"

#include <optional>

namespace varsel::component
{

UpdateThread::UpdateThread (juce::String path, VSL::VarselDevice* d, std::atomic<int>* p, juce::String* r,
                            juce::String md5, std::shared_ptr<VSL::VarselDevice> alive)
    : juce::Thread ("UpdateThread"), firmwareFilePath (std::move (path)), device (d), progress (p), result (r),
      expectedMd5 (std::move (md5)), keepAlive (std::move (alive))
{
}

UpdateThread::~UpdateThread()
{
    waitForThreadToExit (-1);
}

void UpdateThread::run()
{
    // Nothing that leaves the device layer may end the program.
    try
    {
        write();
    }
    catch (...)
    {
        *result = update::texts::writeFailed;
    }
}

void UpdateThread::write()
{
    std::optional<VSL::VarselDeviceFWHolder> image;
    try
    {
        if (expectedMd5.isNotEmpty())
        {
            // The bytes checked are the bytes written: read once, checked, then loaded.
            const juce::File file (firmwareFilePath);
            juce::MemoryBlock bytes;
            if (! file.loadFileAsData (bytes))
                throw std::runtime_error ("unreadable");
            if (! update::bytesMatchMd5 (bytes, expectedMd5))
            {
                file.deleteFile();
                *result = update::texts::downloadDamaged;
                return;
            }
            const auto* data = static_cast<const uint8_t*> (bytes.getData());
            image.emplace (VSL::VarselDeviceFWHolder::fromBytes (std::vector<uint8_t> (data, data + bytes.getSize())));
        }
        else
        {
            image.emplace (firmwareFilePath.toStdString());
        }
    }
    catch (const std::exception&)
    {
        *result = update::texts::fileInvalid;
        return;
    }

    if (device == nullptr)
    {
        *result = update::texts::writeFailed;
        return;
    }
    if (! device->isFWForMe (*image))
    {
        *result = update::texts::notForThisDevice;
        return;
    }
    if (device->updateFirmware (*image, *progress) == 0)
        *result = update::texts::writeFailed;
}

} // namespace varsel::component
