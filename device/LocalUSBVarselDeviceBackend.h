#pragma once

#include "device/IVarselDeviceBackend.h"

#include <cstdint>

namespace VSL
{

// Carries each message as one USB Audio Class memory request: entity 0x33, control
// selector = the message's API version, channel number = the message id.
class LocalUSBVarselDeviceBackend : public IVarselDeviceBackend
{
public:
    // Audio-control entity that holds the records.
    static constexpr uint8_t memoryEntity = 0x33;
    // Memory request codes of USB Audio Class 1 and 2.
    static constexpr uint8_t uac1GetMem = 0x85;
    static constexpr uint8_t uac1SetMem = 0x05;
    static constexpr uint8_t uac2Mem = 0x03;

    // Transfer failure texts.
    static constexpr const char* memGetFailedText = "ORBELLE: MEM GET failed";
    static constexpr const char* memSetFailedText = "ORBELLE: MEM SET failed.";
    static constexpr const char* outCtrlFailedText = "ORBELLE: OUT CTRL failed.";
    static constexpr const char* inCtrlFailedText = "ORBELLE: IN CTRL failed.";

    // The value word of a message transfer: API version high, id low.
    static uint16_t messageValueWord(const IMessage& message);

    // Reads the whole record into scratch first; only a complete transfer reaches the
    // message, so a failed or short read never leaves half a record behind.
    int32_t readMessage(IMessage& message) override;
    // A transfer that moves fewer bytes than the record's size fails.
    int32_t writeMessage(IMessage& message) override;

    // Request code of a memory read / write for the current audio class version.
    uint8_t memGetRequest() const { return audioClassVersion == 1 ? uac1GetMem : uac2Mem; }
    uint8_t memSetRequest() const { return audioClassVersion == 1 ? uac1SetMem : uac2Mem; }

    // Bytes transferred; failures throw with memGetFailedText.
    virtual int32_t memGet(uint8_t* buffer, uint16_t length, uint16_t wValue) = 0;
    // Bytes transferred; failures throw with memSetFailedText.
    virtual int32_t memSet(const uint8_t* data, uint16_t length, uint16_t wValue) = 0;
    virtual int32_t vendorRequestOut(uint8_t request, uint16_t value, uint8_t indexHigh,
                                     const uint8_t* data, uint16_t length) = 0;
    virtual int32_t vendorRequestIn(uint8_t request, uint16_t value, uint8_t indexHigh, uint8_t* buffer,
                                    uint16_t length) = 0;

    // USB Audio Class version whose memory request codes the transport uses.
    uint8_t audioClassVersion = 2;
};

} // namespace VSL
