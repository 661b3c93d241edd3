#include "device/LocalUSBVarselDeviceBackend.h"

#include "device/Exceptions.h"

#include <array>
#include <cstring>
#include <vector>

namespace VSL
{

namespace
{
// Large enough for every record of both models.
constexpr std::size_t scratchSize = 256;
} // namespace

uint16_t LocalUSBVarselDeviceBackend::messageValueWord(const IMessage& message)
{
    return static_cast<uint16_t>(((message.apiVersion() & 0xFF) << 8) | (message.id() & 0xFF));
}

int32_t LocalUSBVarselDeviceBackend::readMessage(IMessage& message)
{
    const auto wValue = messageValueWord(message);
    const auto length = static_cast<uint16_t>(message.size());

    std::array<uint8_t, scratchSize> scratch;
    std::vector<uint8_t> large;
    uint8_t* buffer = scratch.data();
    if (length > scratch.size())
    {
        large.resize(length);
        buffer = large.data();
    }

    const auto n = memGet(buffer, length, wValue);
    if (n != static_cast<int32_t>(length))
        throw Exceptions::USBBackendException(memGetFailedText);

    std::memcpy(message.data(), buffer, length);
    if (n > 0)
        message.afterRead();
    return n;
}

int32_t LocalUSBVarselDeviceBackend::writeMessage(IMessage& message)
{
    message.beforeWrite();
    const auto wValue = messageValueWord(message);
    const auto length = static_cast<uint16_t>(message.size());
    const auto n = memSet(message.data(), length, wValue);
    if (n != static_cast<int32_t>(length))
        throw Exceptions::USBBackendException(memSetFailedText);
    return n;
}

} // namespace VSL
