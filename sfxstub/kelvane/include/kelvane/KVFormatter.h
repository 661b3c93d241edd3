#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Brace formatter for narrow and wide text: "{}" fields filled from a list of typed arguments,
// the text after a field's ":" written as [[fill]align][sign][#][0][width][grouping][.precision][type].
// It never allocates; it writes into the caller's buffer and counts what the whole result needs,
// so callers measure first and format second. Problems in a format string only go to the trace.
namespace kelvane
{
// What one replacement field asks for.
struct KVFormatSpec
{
    static constexpr std::uint16_t kHex = 0x01;
    static constexpr std::uint16_t kUpper = 0x02;
    static constexpr std::uint16_t kFullWidth = 0x04;
    static constexpr std::uint16_t kAlternate = 0x10;
    static constexpr std::uint16_t kChar = 0x20;
    static constexpr std::uint16_t kString = 0x40;
    static constexpr std::uint16_t kPrecision = 0x80;

    std::uint16_t flags = 0;
    std::uint16_t width = 0;
    std::uint16_t precision = 0;
    std::uint8_t fill = 0;
    std::uint8_t align = 0;
    std::uint8_t sign = 0;
    std::uint8_t grouping = 0;
};

// An integer argument: the value as 64 bits, its size in bytes (1 to 8) and its signedness.
struct KVFormatInt
{
    std::uint64_t value = 0;
    std::uint8_t size = 4;
    bool isSigned = true;
};

// The put operations an argument handler prints through.
class KVFormatterBase
{
public:
    virtual ~KVFormatterBase() = default;
    virtual void PutString(const char16_t* text, const KVFormatSpec& spec) = 0;
    virtual void PutWideString(const wchar_t* text, const KVFormatSpec& spec) = 0;
    virtual void PutNarrowString(const char* text, const KVFormatSpec& spec) = 0;
    virtual void PutCString(const char* text) = 0;
    virtual void PutChar(char c) = 0;
    virtual void PutInt(const KVFormatInt& value, const KVFormatSpec& spec) = 0;
    virtual void PutDouble(double value, const KVFormatSpec& spec) = 0;
    virtual void PutLongDouble(long double value, const KVFormatSpec& spec) = 0;
    virtual void PutFloat(float value, const KVFormatSpec& spec) = 0;
};

// Prints one argument; returns 0, or non-zero when it cannot convert.
using KVFormatHandler = int (*)(KVFormatterBase& out, const KVFormatSpec& spec, const void* argument);

struct KVFormatArg
{
    KVFormatHandler handler = nullptr;
    const void* argument = nullptr;
};

// Output state and the put operations for one character type.
template <class T>
class KVFormatterImplT : public KVFormatterBase
{
public:
    // Measuring mode: nothing is stored, only counted.
    KVFormatterImplT() = default;
    // Stores into [begin, end); the terminator goes to the place cur has reached, at most end,
    // so the buffer must hold end - begin + 1 characters.
    KVFormatterImplT(T* begin, T* end) : cur(begin), end(end) {}

    void PutString(const char16_t* text, const KVFormatSpec& spec) override;
    void PutWideString(const wchar_t* text, const KVFormatSpec& spec) override;
    void PutNarrowString(const char* text, const KVFormatSpec& spec) override;
    void PutCString(const char* text) override;
    void PutChar(char c) override;
    void PutInt(const KVFormatInt& value, const KVFormatSpec& spec) override;
    void PutDouble(double value, const KVFormatSpec& spec) override;
    void PutLongDouble(long double value, const KVFormatSpec& spec) override;
    void PutFloat(float value, const KVFormatSpec& spec) override;

    std::uint32_t Count() const { return count; }

protected:
    void Put(T c);
    void PutFill(std::size_t n, const KVFormatSpec& spec);
    template <class C>
    void PutPadded(const C* text, const KVFormatSpec& spec);
    void PutFloating(long double value, const KVFormatSpec& spec, long double limit);

    T* cur = nullptr;
    T* end = nullptr;
    std::uint32_t count = 0;
};

// The engine.
template <class T>
class KVFormatterT : public KVFormatterImplT<T>
{
public:
    using KVFormatterImplT<T>::KVFormatterImplT;

    // Formats and returns the characters the complete result needs, without the terminator.
    std::uint32_t FormatArgs(const T* format, const KVFormatArg* args, std::uint32_t argCount);
};

extern template class KVFormatterImplT<char>;
extern template class KVFormatterImplT<wchar_t>;
extern template class KVFormatterT<char>;
extern template class KVFormatterT<wchar_t>;

// Handlers of the argument kinds.
int KVFormatWideCString(KVFormatterBase& out, const KVFormatSpec& spec, const void* argument);
int KVFormatWideString(KVFormatterBase& out, const KVFormatSpec& spec, const void* argument);
int KVFormatNarrowCString(KVFormatterBase& out, const KVFormatSpec& spec, const void* argument);
int KVFormatNarrowString(KVFormatterBase& out, const KVFormatSpec& spec, const void* argument);
int KVFormatInt32(KVFormatterBase& out, const KVFormatSpec& spec, const void* argument);
int KVFormatUInt32(KVFormatterBase& out, const KVFormatSpec& spec, const void* argument);
int KVFormatInt64(KVFormatterBase& out, const KVFormatSpec& spec, const void* argument);
int KVFormatUInt64(KVFormatterBase& out, const KVFormatSpec& spec, const void* argument);
int KVFormatLong(KVFormatterBase& out, const KVFormatSpec& spec, const void* argument);
int KVFormatULong(KVFormatterBase& out, const KVFormatSpec& spec, const void* argument);
int KVFormatDouble(KVFormatterBase& out, const KVFormatSpec& spec, const void* argument);

// The argument entry for a value; the value must outlive the formatting.
inline KVFormatArg KVFormatArgOf(const wchar_t* text) { return {&KVFormatWideCString, text}; }
inline KVFormatArg KVFormatArgOf(const std::wstring& text) { return {&KVFormatWideString, &text}; }
inline KVFormatArg KVFormatArgOf(const char* text) { return {&KVFormatNarrowCString, text}; }
inline KVFormatArg KVFormatArgOf(const std::string& text) { return {&KVFormatNarrowString, &text}; }
inline KVFormatArg KVFormatArgOf(const int& value) { return {&KVFormatInt32, &value}; }
inline KVFormatArg KVFormatArgOf(const unsigned& value) { return {&KVFormatUInt32, &value}; }
inline KVFormatArg KVFormatArgOf(const long long& value) { return {&KVFormatInt64, &value}; }
inline KVFormatArg KVFormatArgOf(const unsigned long long& value) { return {&KVFormatUInt64, &value}; }
inline KVFormatArg KVFormatArgOf(const long& value) { return {&KVFormatLong, &value}; }
inline KVFormatArg KVFormatArgOf(const unsigned long& value) { return {&KVFormatULong, &value}; }
inline KVFormatArg KVFormatArgOf(const double& value) { return {&KVFormatDouble, &value}; }

// Measures, then formats into a new string.
template <class T, class... Args>
std::basic_string<T> KVFormat(const T* format, const Args&... args)
{
    const KVFormatArg list[sizeof...(Args) + 1] = {KVFormatArgOf(args)..., KVFormatArg{}};
    const auto argCount = static_cast<std::uint32_t>(sizeof...(Args));
    KVFormatterT<T> measure;
    const std::uint32_t needed = measure.FormatArgs(format, list, argCount);
    std::basic_string<T> text(needed, T{});
    KVFormatterT<T> formatter(text.data(), text.data() + needed);
    formatter.FormatArgs(format, list, argCount);
    return text;
}
} // namespace kelvane
