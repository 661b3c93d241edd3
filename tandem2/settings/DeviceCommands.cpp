#include "DeviceCommands.h"

#include <device/Exceptions.h>
#include <device/Tandem2Device.h>

#include <stdexcept>

namespace varsel::component::tandem2::commands
{

void queue (VSL::Tandem2::Tandem2Device& device, std::uint16_t command)
{
    device.triggers()->command = command;
}

bool sendNow (VSL::Tandem2::Tandem2Device& device, std::uint16_t command)
{
    auto& record = device.triggers();
    record.clear();
    record->command = command;
    bool sent = false;
    try
    {
        device.write (record);
        sent = true;
    }
    catch (const VSL::Exceptions::USBBackendException&)
    {
    }
    catch (const std::runtime_error&)
    {
        // A device that is closed (unplugged meanwhile) cannot take it any more.
    }
    record.clear();
    return sent;
}

} // namespace varsel::component::tandem2::commands
