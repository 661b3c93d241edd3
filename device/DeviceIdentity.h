#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VSL
{

// One entry of an identity list; product 0xFFFF matches every product of the vendor.
struct UsbId
{
    uint16_t vendorId = 0;
    uint16_t productId = 0;
};

// Product ID that stands for every product of a vendor in an identity list.
inline constexpr uint16_t anyProductId = 0xFFFF;

// The identity of one connected interface.
struct VarselDeviceID
{
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    std::string instance;
};

// What an interface reports when it is opened.
struct DeviceInfo
{
    std::string text1;
    std::string text2;
    std::string serialNumber;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t firmwareMajor = 0;
    uint16_t firmwareMinor = 0;
    uint16_t firmwarePatch = 0;
    uint16_t apiVersion = 0;
    uint16_t apiSecondByte = 0;
    bool inDfu = false;
};

namespace UsbIdList
{
// True when some entry has this vendor and either this product or the any-product ID.
bool contains(const std::vector<UsbId>& list, uint16_t vendorId, uint16_t productId);
} // namespace UsbIdList

// Instance texts agree, ignoring case, over the length of the shorter one.
bool instanceEquals(const VarselDeviceID& a, const VarselDeviceID& b);

// How closely an instance text denotes another one.
enum class InstanceMatch
{
    none,   // the texts differ
    prefix, // one is the beginning of the other (an empty text is the beginning of any)
    exact   // equal, ignoring case
};

// Compares two instance texts, ignoring case.
InstanceMatch matchInstance(std::string_view a, std::string_view b);

// Picks the one candidate whose instance text denotes `instance`: an exact match wins;
// otherwise a single prefix match; several prefix matches are ambiguous and give nullopt.
// Callers pass only candidates whose vendor and product IDs already fit.
std::optional<std::size_t> findInstance(const std::vector<VarselDeviceID>& candidates,
                                        std::string_view instance);

// The same over candidates of any vendor and product: only those whose IDs equal the
// wanted identity's take part.
std::optional<std::size_t> findDevice(const std::vector<VarselDeviceID>& candidates,
                                      const VarselDeviceID& wanted);

// Folds a UTF-16 text of the driver or the system into ASCII, at most 129 characters.
std::string wideToAscii(const wchar_t* text, std::size_t length);

} // namespace VSL
