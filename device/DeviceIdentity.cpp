#include "device/DeviceIdentity.h"

#include <algorithm>

namespace VSL
{

namespace
{
char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr std::size_t maxAsciiLength = 129;
} // namespace

bool UsbIdList::contains(const std::vector<UsbId>& list, uint16_t vendorId, uint16_t productId)
{
    return std::any_of(list.begin(), list.end(), [&](const UsbId& entry) {
        return entry.vendorId == vendorId
               && (entry.productId == productId || entry.productId == anyProductId);
    });
}

InstanceMatch matchInstance(std::string_view a, std::string_view b)
{
    const auto common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i)
        if (upper(a[i]) != upper(b[i]))
            return InstanceMatch::none;
    return a.size() == b.size() ? InstanceMatch::exact : InstanceMatch::prefix;
}

bool instanceEquals(const VarselDeviceID& a, const VarselDeviceID& b)
{
    return matchInstance(a.instance, b.instance) != InstanceMatch::none;
}

namespace
{
// Exact match first; a prefix match only when it is the only one.
template <typename Eligible>
std::optional<std::size_t> pickInstance(const std::vector<VarselDeviceID>& candidates,
                                        std::string_view instance, Eligible eligible)
{
    std::optional<std::size_t> prefixMatch;
    std::size_t prefixMatches = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i)
    {
        if (!eligible(candidates[i]))
            continue;
        switch (matchInstance(candidates[i].instance, instance))
        {
            case InstanceMatch::exact:
                return i;
            case InstanceMatch::prefix:
                ++prefixMatches;
                prefixMatch = i;
                break;
            case InstanceMatch::none:
                break;
        }
    }
    // Two units whose serials share a prefix must not be confused: refuse to guess.
    if (prefixMatches == 1)
        return prefixMatch;
    return std::nullopt;
}
} // namespace

std::optional<std::size_t> findInstance(const std::vector<VarselDeviceID>& candidates,
                                        std::string_view instance)
{
    return pickInstance(candidates, instance, [](const VarselDeviceID&) { return true; });
}

std::optional<std::size_t> findDevice(const std::vector<VarselDeviceID>& candidates,
                                      const VarselDeviceID& wanted)
{
    return pickInstance(candidates, wanted.instance, [&](const VarselDeviceID& c) {
        return c.vendorId == wanted.vendorId && c.productId == wanted.productId;
    });
}

std::string wideToAscii(const wchar_t* text, std::size_t length)
{
    std::string result;
    if (text == nullptr)
        return result;
    for (std::size_t i = 0; i < length && i < maxAsciiLength && text[i] != 0; ++i)
    {
        const auto c = static_cast<uint32_t>(text[i]);
        result.push_back(c >= 1 && c <= 127 ? static_cast<char>(c) : '?');
    }
    return result;
}

} // namespace VSL
