#include "kelvane/KVFormatter.h"

#include "kelvane/KVDebugTrace.h"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace kelvane
{
namespace
{
// Trace prefix of this program.
constexpr const char* kTracePrefix = "";

template <class C>
std::size_t Length(const C* text)
{
    std::size_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

// One unit of any source string as a character of the output type.
template <class T, class C>
T Convert(C unit)
{
    if constexpr (std::is_same_v<T, char>)
    {
        if constexpr (std::is_same_v<C, char>)
            return unit;
        else
            return static_cast<std::uint32_t>(unit) > 255 ? '?' : static_cast<char>(unit);
    }
    else
    {
        if constexpr (std::is_same_v<C, char>)
            return static_cast<T>(static_cast<unsigned char>(unit));
        else
            return static_cast<T>(unit);
    }
}

bool IsAlign(std::uint32_t c)
{
    return c == '<' || c == '=' || c == '>' || c == '^';
}

bool IsBlank(std::uint32_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A fill, alignment, sign or grouping character; wide ones above 255 become "?".
template <class T>
std::uint8_t SpecChar(T c)
{
    const auto u = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<T>>(c));
    return u > 255 ? static_cast<std::uint8_t>('?') : static_cast<std::uint8_t>(u);
}

// Decimal digits of a magnitude, most significant first, with a separator every three digits.
std::size_t DecimalDigits(std::uint64_t magnitude, char grouping, char* out)
{
    char reversed[40];
    std::size_t n = 0;
    int inGroup = 0;
    do
    {
        if (grouping != 0 && inGroup == 3)
        {
            reversed[n++] = grouping;
            inGroup = 0;
        }
        reversed[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++inGroup;
    } while (magnitude != 0);
    for (std::size_t k = 0; k < n; ++k)
        out[k] = reversed[n - 1 - k];
    return n;
}

template <class T>
const char* EngineName()
{
    if constexpr (std::is_same_v<T, char>)
        return "kelvane::KVFormatterT<char>::FormatArgs";
    else
        return "kelvane::KVFormatterT<wchar_t>::FormatArgs";
}

template <class T>
void TraceFormatString(const T* format)
{
    if constexpr (std::is_same_v<T, char>)
        KVDebugTrace("%s\n", format);
    else
        KVDebugTrace("%ls\n", format);
}
} // namespace

template <class T>
void KVFormatterImplT<T>::Put(T c)
{
    if (cur < end)
        *cur++ = c;
    ++count;
}

template <class T>
void KVFormatterImplT<T>::PutFill(std::size_t n, const KVFormatSpec& spec)
{
    const T fill = static_cast<T>(spec.fill == 0 ? ' ' : spec.fill);
    for (std::size_t k = 0; k < n; ++k)
        Put(fill);
}

template <class T>
template <class C>
void KVFormatterImplT<T>::PutPadded(const C* text, const KVFormatSpec& spec)
{
    if (text == nullptr)
    {
        PutCString("<<nullptr>>");
        return;
    }
    const std::size_t length = Length(text);
    const std::size_t n = spec.width > length ? spec.width - length : 0;
    std::size_t before = n;
    if (spec.align == '<')
        before = 0;
    else if (spec.align == '^')
        before = n / 2;
    PutFill(before, spec);
    for (std::size_t k = 0; k < length; ++k)
        Put(Convert<T>(text[k]));
    PutFill(n - before, spec);
}

template <class T>
void KVFormatterImplT<T>::PutString(const char16_t* text, const KVFormatSpec& spec)
{
    PutPadded(text, spec);
}

template <class T>
void KVFormatterImplT<T>::PutWideString(const wchar_t* text, const KVFormatSpec& spec)
{
    PutPadded(text, spec);
}

template <class T>
void KVFormatterImplT<T>::PutNarrowString(const char* text, const KVFormatSpec& spec)
{
    PutPadded(text, spec);
}

template <class T>
void KVFormatterImplT<T>::PutCString(const char* text)
{
    if (text == nullptr)
        return;
    for (; *text != 0; ++text)
        Put(Convert<T>(*text));
}

template <class T>
void KVFormatterImplT<T>::PutChar(char c)
{
    Put(Convert<T>(c));
}

template <class T>
void KVFormatterImplT<T>::PutInt(const KVFormatInt& value, const KVFormatSpec& spec)
{
    const unsigned size = value.size < 1 ? 1u : (value.size > 8 ? 8u : value.size);
    const std::uint64_t mask = size == 8 ? ~std::uint64_t{0} : ((std::uint64_t{1} << (8 * size)) - 1);
    char sign = 0;
    const char* prefix = "";
    char digits[64];
    std::size_t n = 0;

    if ((spec.flags & KVFormatSpec::kHex) != 0)
    {
        const char* table = (spec.flags & KVFormatSpec::kUpper) != 0 ? "0123456789ABCDEF" : "0123456789abcdef";
        std::uint64_t u = value.value & mask;
        std::size_t minimum = (spec.flags & KVFormatSpec::kFullWidth) != 0 ? 2 * size : 1;
        const int groupSize = size == 8 ? 8 : 4;
        char reversed[64];
        std::size_t r = 0;
        std::size_t produced = 0;
        int inGroup = 0;
        while (u != 0 || produced < minimum)
        {
            if (spec.grouping != 0 && inGroup == groupSize)
            {
                reversed[r++] = static_cast<char>(spec.grouping);
                inGroup = 0;
            }
            reversed[r++] = table[u & 0xF];
            u >>= 4;
            ++produced;
            ++inGroup;
        }
        if ((spec.flags & KVFormatSpec::kAlternate) != 0)
            prefix = "0x";
        for (std::size_t k = 0; k < r; ++k)
            digits[n++] = reversed[r - 1 - k];
    }
    else
    {
        std::uint64_t magnitude = value.value & mask;
        bool negative = false;
        if (value.isSigned)
        {
            // Sign-extend from the value's own size.
            const std::uint64_t signBit = std::uint64_t{1} << (8 * size - 1);
            if ((magnitude & signBit) != 0)
            {
                negative = true;
                magnitude = ((~magnitude) & mask) + 1;
                if (size == 8 && magnitude == 0)
                    magnitude = signBit;
            }
        }
        if (spec.sign == '+')
            sign = negative ? '-' : '+';
        else if (spec.sign == ' ')
            sign = negative ? '-' : ' ';
        else if (negative)
            sign = '-';
        n = DecimalDigits(magnitude, static_cast<char>(spec.grouping), digits);
    }

    const std::size_t length = n + (sign != 0 ? 1 : 0) + std::strlen(prefix);
    const std::size_t pad = spec.width > length ? spec.width - length : 0;
    // The "0x" prefix stays in front of the fill, like a sign.
    auto putSign = [&] {
        if (sign != 0)
            Put(static_cast<T>(sign));
        for (const char* c = prefix; *c != 0; ++c)
            Put(static_cast<T>(*c));
    };
    auto putDigits = [&] {
        for (std::size_t k = 0; k < n; ++k)
            Put(static_cast<T>(digits[k]));
    };
    switch (spec.align)
    {
    case '<':
        putSign();
        putDigits();
        PutFill(pad, spec);
        break;
    case '=':
        putSign();
        PutFill(pad, spec);
        putDigits();
        break;
    case '^':
        PutFill(pad / 2, spec);
        putSign();
        putDigits();
        PutFill(pad - pad / 2, spec);
        break;
    default:
        PutFill(pad, spec);
        putSign();
        putDigits();
        break;
    }
}

template <class T>
void KVFormatterImplT<T>::PutFloating(long double value, const KVFormatSpec& spec, long double limit)
{
    char text[96];
    if (std::isnan(value))
    {
        std::strcpy(text, "nan");
    }
    else if (std::isinf(value))
    {
        std::strcpy(text, value < 0 ? "-inf" : "inf");
    }
    else if (std::fabs(value) > limit)
    {
        std::strcpy(text, "<<overflow>>");
    }
    else
    {
        const bool negative = value < 0;
        const long double magnitude = std::fabs(value);
        auto integerPart = static_cast<std::uint64_t>(magnitude);
        const long double fraction = magnitude - static_cast<long double>(integerPart);
        // More fraction digits than 64 bits can scale are not kept.
        unsigned precision = (spec.flags & KVFormatSpec::kPrecision) != 0 ? spec.precision : 6;
        if (precision > 18)
            precision = 18;
        std::uint64_t scale = 1;
        for (unsigned k = 0; k < precision; ++k)
            scale *= 10;
        auto scaled = static_cast<std::uint64_t>(std::floor(fraction * static_cast<long double>(scale) + 0.5L));
        // A fraction that rounds up to a whole unit carries into the integer part; without
        // fraction digits the integer part is written as it is.
        if (precision != 0 && scaled >= scale)
        {
            scaled -= scale;
            ++integerPart;
        }
        std::size_t n = 0;
        if (negative)
            text[n++] = '-';
        n += DecimalDigits(integerPart, static_cast<char>(spec.grouping), text + n);
        if (precision != 0)
        {
            text[n++] = '.';
            char fractionDigits[24];
            const std::size_t f = DecimalDigits(scaled, 0, fractionDigits);
            for (std::size_t k = f; k < precision; ++k)
                text[n++] = '0';
            std::memcpy(text + n, fractionDigits, f);
            n += f;
        }
        text[n] = 0;
    }
    PutPadded(static_cast<const char*>(text), spec);
}

template <class T>
void KVFormatterImplT<T>::PutDouble(double value, const KVFormatSpec& spec)
{
    PutFloating(value, spec, 9000000202358128640.0L);
}

template <class T>
void KVFormatterImplT<T>::PutLongDouble(long double value, const KVFormatSpec& spec)
{
    PutFloating(value, spec, 9000000202358128640.0L);
}

template <class T>
void KVFormatterImplT<T>::PutFloat(float value, const KVFormatSpec& spec)
{
    PutFloating(value, spec, static_cast<long double>(9000000202358128640.0f));
}

namespace
{
// Reads [[fill]align][sign][#][0][width][grouping][.precision][type] and returns where it stopped.
template <class T, class Report>
const T* ParseSpec(const T* p, KVFormatSpec& spec, Report& report, std::uint32_t argCount)
{
    if (p[0] != 0 && IsAlign(static_cast<std::uint32_t>(p[1])))
    {
        spec.fill = SpecChar(p[0]);
        spec.align = SpecChar(p[1]);
        p += 2;
    }
    else if (IsAlign(static_cast<std::uint32_t>(p[0])))
    {
        spec.align = SpecChar(p[0]);
        spec.fill = ' ';
        ++p;
    }
    if (*p == ' ' || *p == '+' || *p == '-')
        spec.sign = SpecChar(*p++);
    if (*p == '#')
    {
        spec.flags |= KVFormatSpec::kAlternate;
        ++p;
    }
    if (*p == '0')
    {
        if (spec.align == 0)
        {
            spec.fill = '0';
            spec.align = '=';
        }
        ++p;
    }
    for (; *p >= '0' && *p <= '9'; ++p)
        spec.width = static_cast<std::uint16_t>(spec.width * 10 + (*p - '0'));
    if (*p == '\'' || *p == ',' || *p == '_')
        spec.grouping = SpecChar(*p++);
    if (*p == '.')
    {
        spec.flags |= KVFormatSpec::kPrecision;
        for (++p; *p >= '0' && *p <= '9'; ++p)
            spec.precision = static_cast<std::uint16_t>(spec.precision * 10 + (*p - '0'));
    }

    const T type = *p;
    switch (type)
    {
    case 'x': spec.flags |= KVFormatSpec::kHex; break;
    case 'X': spec.flags |= KVFormatSpec::kHex | KVFormatSpec::kUpper; break;
    case 'c': spec.flags |= KVFormatSpec::kChar; break;
    case 's': spec.flags |= KVFormatSpec::kString; break;
    case 'd':
    case 'n':
    case 'e':
    case 'f':
    case 'g':
    case 'E':
    case 'F':
    case 'G': break;
    case 0:
        report("%s: ERROR: %s: Format field ends before its closing brace. FormatString follows, %u arguments.\n", argCount);
        return p;
    default:
        if (type == '}' || IsBlank(static_cast<std::uint32_t>(type)))
            return p;
        report("%s: WARNING: %s: Ignoring unsupported format specifier %d. FormatString follows, %u arguments.\n",
               static_cast<int>(type), argCount);
        return p + 1;
    }
    if ((type == 'x' || type == 'X') && (spec.flags & KVFormatSpec::kAlternate) != 0)
        spec.flags |= KVFormatSpec::kFullWidth;
    return p + 1;
}

} // namespace

template <class T>
std::uint32_t KVFormatterT<T>::FormatArgs(const T* format, const KVFormatArg* args, std::uint32_t argCount)
{
    const char* engine = EngineName<T>();
    auto report = [&](const char* line, auto... values) {
        KVDebugTrace(line, kTracePrefix, engine, values...);
        TraceFormatString(format);
    };

    if (format == nullptr)
    {
        if (this->cur != nullptr)
            *this->cur = T{};
        return this->count;
    }

    std::uint32_t index = 0;
    std::uint32_t highest = 0;
    bool inField = false;
    KVFormatSpec spec;
    const T* p = format;
    while (*p != 0)
    {
        const T c = *p;
        if (!inField)
        {
            if (c == '{' && p[1] == '{')
            {
                this->Put('{');
                p += 2;
            }
            else if (c == '}' && p[1] == '}')
            {
                this->Put('}');
                p += 2;
            }
            else if (c == '{')
            {
                spec = KVFormatSpec{};
                inField = true;
                ++p;
            }
            else if (c == '}')
            {
                report("%s: WARNING: %s: Discarding unexpected closing bracket }. FormatString follows, %u "
                       "arguments.\n",
                       argCount);
                ++p;
            }
            else
            {
                this->Put(c);
                ++p;
            }
            continue;
        }

        if (IsBlank(static_cast<std::uint32_t>(c)))
        {
            ++p;
        }
        else if (c >= '0' && c <= '9')
        {
            std::uint32_t explicitIndex = 0;
            for (; *p >= '0' && *p <= '9'; ++p)
                explicitIndex = explicitIndex * 10 + static_cast<std::uint32_t>(*p - '0');
            if (explicitIndex < argCount)
                index = explicitIndex;
            else
                report("%s: ERROR: %s: Index=%u is not a valid argument index. FormatString follows, %u "
                       "arguments.\n",
                       explicitIndex, argCount);
        }
        else if (c == ':')
        {
            ++p;
            if (*p != '}')
                p = ParseSpec(p, spec, report, argCount);
        }
        else if (c == '}')
        {
            if (index < argCount)
            {
                const KVFormatArg& arg = args[index];
                if (arg.handler == nullptr || arg.handler(*this, spec, arg.argument) != 0)
                    report("%s: ERROR: %s: Conversion of argument %u failed. FormatString follows, %u arguments.\n",
                           index, argCount);
                ++index;
                if (index > highest)
                    highest = index;
            }
            else
            {
                report("%s: ERROR: %s: No argument for {} replacement field. FormatString follows, %u "
                       "arguments.\n",
                       argCount);
            }
            inField = false;
            ++p;
        }
        else
        {
            report("%s: WARNING: %s: Ignoring unexpected character %d within {} replacement field. "
                   "FormatString follows, %u arguments.\n",
                   static_cast<int>(c), argCount);
            ++p;
        }
    }

    if (this->cur != nullptr)
        *this->cur = T{};
    if (highest < argCount)
        report("%s: ERROR: %s: More arguments than {} replacement fields. FormatString follows, %u arguments.\n",
               argCount);
    if (inField)
        report("%s: ERROR: %s: Missing closing bracket }. FormatString follows, %u arguments.\n", argCount);
    return this->count;
}

template class KVFormatterImplT<char>;
template class KVFormatterImplT<wchar_t>;
template class KVFormatterT<char>;
template class KVFormatterT<wchar_t>;

int KVFormatWideCString(KVFormatterBase& out, const KVFormatSpec& spec, const void* argument)
{
    out.PutWideString(static_cast<const wchar_t*>(argument), spec);
    return 0;
}

int KVFormatWideString(KVFormatterBase& out, const KVFormatSpec& spec, const void* argument)
{
    out.PutWideString(static_cast<const std::wstring*>(argument)->c_str(), spec);
    return 0;
}

int KVFormatNarrowCString(KVFormatterBase& out, const KVFormatSpec& spec, const void* argument)
{
    out.PutNarrowString(static_cast<const char*>(argument), spec);
    return 0;
}

int KVFormatNarrowString(KVFormatterBase& out, const KVFormatSpec& spec, const void* argument)
{
    out.PutNarrowString(static_cast<const std::string*>(argument)->c_str(), spec);
    return 0;
}

int KVFormatInt32(KVFormatterBase& out, const KVFormatSpec& spec, const void* argument)
{
    const int value = *static_cast<const int*>(argument);
    if ((spec.flags & KVFormatSpec::kChar) != 0)
    {
        char text[2] = {static_cast<char>(value & 0xFF), 0};
        if (value == 0)
            out.PutNarrowString("NUL", spec);
        else if (static_cast<signed char>(value & 0xFF) < 32)
            out.PutNarrowString("?", spec);
        else
            out.PutNarrowString(text, spec);
        return 0;
    }
    out.PutInt({static_cast<std::uint64_t>(static_cast<std::int64_t>(value)), 4, true}, spec);
    return 0;
}

int KVFormatUInt32(KVFormatterBase& out, const KVFormatSpec& spec, const void* argument)
{
    out.PutInt({*static_cast<const unsigned*>(argument), 4, false}, spec);
    return 0;
}

int KVFormatInt64(KVFormatterBase& out, const KVFormatSpec& spec, const void* argument)
{
    out.PutInt({static_cast<std::uint64_t>(*static_cast<const long long*>(argument)), 8, true}, spec);
    return 0;
}

int KVFormatUInt64(KVFormatterBase& out, const KVFormatSpec& spec, const void* argument)
{
    out.PutInt({*static_cast<const unsigned long long*>(argument), 8, false}, spec);
    return 0;
}

int KVFormatLong(KVFormatterBase& out, const KVFormatSpec& spec, const void* argument)
{
    out.PutInt({static_cast<std::uint64_t>(*static_cast<const long*>(argument)), sizeof(long), true}, spec);
    return 0;
}

int KVFormatULong(KVFormatterBase& out, const KVFormatSpec& spec, const void* argument)
{
    out.PutInt({*static_cast<const unsigned long*>(argument), sizeof(unsigned long), false}, spec);
    return 0;
}

int KVFormatDouble(KVFormatterBase& out, const KVFormatSpec& spec, const void* argument)
{
    out.PutDouble(*static_cast<const double*>(argument), spec);
    return 0;
}
} // namespace kelvane
