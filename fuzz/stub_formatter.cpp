// The installer stub's brace formatter with a format text from outside (a translated
// message), narrow or wide by the first byte.

#include <kelvane/KVFormatter.h>
#include <kelvane/KVText.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string format (reinterpret_cast<const char*> (data + 1), size - 1);
    const int number = -42;
    const unsigned count = 7;
    const long long big = -9000000000LL;
    const double ratio = 3.25;
    const std::wstring wide = L"Gr\u00FC\u00DFe";
    const std::string narrow = "text";
    if (data[0] & 1)
        (void) kelvane::KVFormat<wchar_t> (kelvane::KVUtf8ToWide (format.c_str()).c_str(), number, count, big, ratio,
                                           wide, narrow, L"c-text");
    else
        (void) kelvane::KVFormat<char> (format.c_str(), number, count, big, ratio, wide, narrow, "c-text");
    return 0;
}
