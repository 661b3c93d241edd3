#pragma once

#include <cstdint>

namespace VSL::Tandem2
{
class Tandem2Device;
}

// The one-shot commands the settings window and the wizard give the device directly,
// through its trigger record (the other commands go through device-tree actions).
namespace varsel::component::tandem2::commands
{

inline constexpr std::uint16_t beginMeasurement = 4;
inline constexpr std::uint16_t endMeasurement = 5;
inline constexpr std::uint16_t resetLedColours = 0x0103;
inline constexpr std::uint16_t enterMacStreaming = 0x0104;
inline constexpr std::uint16_t leaveMacStreaming = 0x0105;
inline constexpr std::uint16_t factoryReset = 0x0106;

// Puts the command into the trigger record; the next sync sends it.
void queue (VSL::Tandem2::Tandem2Device& device, std::uint16_t command);

// Writes the command to the device at once and clears the record. False when the
// device could not be reached (it may be gone); nothing is thrown.
bool sendNow (VSL::Tandem2::Tandem2Device& device, std::uint16_t command);

} // namespace varsel::component::tandem2::commands
