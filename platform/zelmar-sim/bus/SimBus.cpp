#include "zelmar_sim/SimBus.h"

#include "zelmar_sim/SimRecords.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <type_traits>

namespace zsim
{

namespace
{

std::uint8_t toBcd (unsigned value)
{
    return static_cast<std::uint8_t> (((value / 10) % 10) << 4 | (value % 10));
}

std::string hexEncode (const std::vector<std::uint8_t>& bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve (bytes.size() * 2);
    for (auto b : bytes)
    {
        text.push_back (digits[b >> 4]);
        text.push_back (digits[b & 0xF]);
    }
    return text;
}

// Value of each hex digit, -1 for every other character.
constexpr auto hexDigitValues = [] {
    std::array<std::int8_t, 256> values {};
    values.fill (-1);
    for (int c = 0; c < 10; ++c)
        values['0' + c] = static_cast<std::int8_t> (c);
    for (int c = 0; c < 6; ++c)
    {
        values['a' + c] = static_cast<std::int8_t> (10 + c);
        values['A' + c] = static_cast<std::int8_t> (10 + c);
    }
    return values;
}();

std::optional<std::vector<std::uint8_t>> hexDecode (std::string_view text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes (text.size() / 2);
    const auto* in = reinterpret_cast<const unsigned char*> (text.data());
    // Bad digits are gathered by their sign bit and checked once at the end.
    int bad = 0;
    for (auto& b : bytes)
    {
        const int hi = hexDigitValues[in[0]], lo = hexDigitValues[in[1]];
        in += 2;
        bad |= hi | lo;
        b = static_cast<std::uint8_t> ((hi & 0xF) << 4 | (lo & 0xF));
    }
    if (bad < 0)
        return std::nullopt;
    return bytes;
}

// Reads the words and numbers of one line of the bus file. Words are separated by blanks;
// numbers are read from where the last item ended, the way the file has always been read:
// a sign may lead, the number ends at the first character that cannot continue it, and
// what follows it is left for the next item.
class LineReader
{
public:
    explicit LineReader (std::string_view lineText) : line (lineText) {}

    // The next word; empty when the line holds no more.
    std::string_view word()
    {
        skipBlanks();
        const auto start = at;
        while (at < line.size() && ! isBlank (line[at]))
            ++at;
        return line.substr (start, at - start);
    }

    // The next word when it is exactly `length` characters long, else empty. Spares the
    // scan for the end of a long word whose length is known beforehand.
    std::string_view wordOfLength (std::size_t length)
    {
        skipBlanks();
        if (length == 0 || line.size() - at < length || (line.size() - at > length && ! isBlank (line[at + length])))
            return {};
        // The caller reads it as hex, which refuses a blank inside it.
        const auto start = at;
        at += length;
        return line.substr (start, length);
    }

    // True when nothing but blanks is left.
    bool atEnd()
    {
        skipBlanks();
        return at == line.size();
    }

    template <typename Int>
    bool number (Int& value)
    {
        static_assert (std::is_integral_v<Int> && ! std::is_same_v<Int, bool>);
        bool negative = false;
        std::uint64_t magnitude = 0;
        if (! readInteger (negative, magnitude))
            return false;
        // A signed number must fit its type; an unsigned one may carry a minus sign and
        // then wraps around, as it always has.
        std::uint64_t limit = std::numeric_limits<Int>::max();
        if constexpr (std::is_signed_v<Int>)
            limit += negative ? 1 : 0;
        if (magnitude > limit)
            return false;
        value = static_cast<Int> (negative ? std::uint64_t (0) - magnitude : magnitude);
        return true;
    }

    // 0 or 1.
    bool flag (bool& value)
    {
        long n = 0;
        if (! number (n) || (n != 0 && n != 1))
            return false;
        value = n == 1;
        return true;
    }

    // A finite decimal number (no infinities, no NaN, no hexadecimal form). One too small
    // for a double reads as zero; one too large is refused.
    bool number (double& value)
    {
        skipBlanks();
        const auto start = at;
        std::size_t pos = at;
        const auto size = line.size();
        bool negative = false;
        if (pos < size && (line[pos] == '+' || line[pos] == '-'))
            negative = line[pos++] == '-';
        const auto mantissaStart = pos;
        bool digits = false, point = false, exponent = false;
        std::size_t exponentDigits = 0;
        while (pos < size)
        {
            const char c = line[pos];
            if (c >= '0' && c <= '9')
            {
                digits = true;
                exponentDigits += exponent ? 1 : 0;
            }
            else if (c == '.' && ! point && ! exponent)
                point = true;
            else if ((c == 'e' || c == 'E') && ! exponent && digits)
            {
                // The exponent mark and its sign are taken even when no digit follows,
                // which makes the number unreadable.
                exponent = true;
                if (pos + 1 < size && (line[pos + 1] == '+' || line[pos + 1] == '-'))
                    ++pos;
            }
            else
                break;
            ++pos;
        }
        at = pos;
        if (! digits || (exponent && exponentDigits == 0))
            return false;
        const char* first = line.data() + (line[start] == '+' ? start + 1 : start);
        const char* last = line.data() + pos;
        double v = 0;
        const auto [end, ec] = std::from_chars (first, last, v, std::chars_format::general);
        if (end != last)
            return false;
        if (ec == std::errc::result_out_of_range)
        {
            if (! tooSmall (line.substr (mantissaStart, pos - mantissaStart)))
                return false;
            v = negative ? -0.0 : 0.0;
        }
        else if (ec != std::errc {})
            return false;
        value = v;
        return true;
    }

private:
    static bool isBlank (char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

    void skipBlanks()
    {
        while (at < line.size() && isBlank (line[at]))
            ++at;
    }

    // An optional sign and at least one decimal digit, which must fit 64 bits.
    bool readInteger (bool& negative, std::uint64_t& magnitude)
    {
        skipBlanks();
        negative = false;
        if (at < line.size() && (line[at] == '+' || line[at] == '-'))
            negative = line[at++] == '-';
        const char* first = line.data() + at;
        const char* last = line.data() + line.size();
        const auto [end, ec] = std::from_chars (first, last, magnitude, 10);
        at += static_cast<std::size_t> (end - first);
        return ec == std::errc {};
    }

    // Whether a number out of the range of a double is so because it is tiny: its first
    // significant digit lies to the right of the decimal point.
    static bool tooSmall (std::string_view number)
    {
        std::int64_t order = 0; // power of ten of the first significant digit, plus one
        bool significant = false, afterPoint = false;
        std::size_t i = 0;
        for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i)
        {
            const char c = number[i];
            if (c == '.')
                afterPoint = true;
            else if (! significant && c == '0')
                order -= afterPoint ? 1 : 0;
            else
            {
                significant = true;
                order += afterPoint ? 0 : 1;
            }
        }
        if (i < number.size())
        {
            ++i;
            const bool negativeExponent = i < number.size() && number[i] == '-';
            if (i < number.size() && (number[i] == '+' || number[i] == '-'))
                ++i;
            std::int64_t e = 0;
            for (; i < number.size(); ++i)
                e = std::min<std::int64_t> (e * 10 + (number[i] - '0'), 1'000'000'000);
            order += negativeExponent ? -e : e;
        }
        return order <= 0;
    }

    std::string_view line;
    std::size_t at = 0;
};

struct ModelName
{
    Model model;
    const char* name;
};
constexpr ModelName modelNames[] = { { Model::tandem6, "tandem6" }, { Model::tandem2, "tandem2" }, { Model::other, "other" } };

const char* nameOf (Model model)
{
    for (const auto& m : modelNames)
        if (m.model == model)
            return m.name;
    return "other";
}

std::optional<Model> modelFromName (std::string_view name)
{
    for (const auto& m : modelNames)
        if (name == m.name)
            return m.model;
    return std::nullopt;
}

} // namespace

std::uint16_t SimDevice::productId() const
{
    switch (model)
    {
        case Model::tandem6: return dfu ? product::tandem6Dfu : (altMode ? product::tandem6Mobile : product::tandem6);
        case Model::tandem2: return dfu ? product::tandem2Dfu : (altMode ? product::tandem2Mode1 : product::tandem2Mode0);
        case Model::other: break;
    }
    return otherProductId;
}

std::uint16_t SimDevice::revision() const
{
    // The six-channel boot loader folds major and minor into its first byte.
    if (model == Model::tandem6 && dfu)
        return static_cast<std::uint16_t> (toBcd (firmware.major * 10u + firmware.minor) << 8 | (firmware.patch & 0xF) << 4);
    return static_cast<std::uint16_t> (toBcd (firmware.major) << 8 | (firmware.minor & 0xF) << 4 | (firmware.patch & 0xF));
}

std::string SimDevice::productName() const
{
    switch (model)
    {
        case Model::tandem6: return dfu ? "TANDEM 6 DFU" : "TANDEM 6";
        case Model::tandem2: return dfu ? "TANDEM 2 DFU" : "TANDEM 2";
        case Model::other: break;
    }
    return "USB device";
}

SimDevice* BusState::find (std::string_view serial)
{
    for (auto& d : devices)
        if (d.serial == serial)
            return &d;
    return nullptr;
}

const SimDevice* BusState::find (std::string_view serial) const
{
    return const_cast<BusState*> (this)->find (serial);
}

std::map<std::uint8_t, std::vector<std::uint8_t>> factoryRecords (Model model)
{
    std::map<std::uint8_t, std::vector<std::uint8_t>> records;
    if (model == Model::tandem6)
    {
        using namespace t6;
        std::vector<std::uint8_t> settings (settingsSize, 0);
        for (int k = 0; k < 5; ++k)
            putI16 (settings, settingsOutVolume + 2 * k, -20 * 256);
        putU16 (settings, settingsBufferSize, 256);

        std::vector<std::uint8_t> mixer (mixerSize, 0);
        for (int c = 0; c < 7; ++c)
        {
            putI16 (mixer, mixerMixAFader + 2 * c, 0);
            putI16 (mixer, mixerMixBFader + 2 * c, -6 * 256);
        }
        constexpr std::uint8_t mapping[8] = { 0, 1, 0, 1, 0, 4, 0, 1 };
        for (int k = 0; k < 8; ++k)
            mixer[mixerMapping + k] = mapping[k];

        std::vector<std::uint8_t> dsp (dspSize, 0);
        constexpr struct { std::uint8_t type; std::uint16_t freq; } bands[4] = { { 3, 80 }, { 0, 200 }, { 2, 1000 }, { 1, 8000 } };
        for (int i = 0; i < 2; ++i)
        {
            for (int b = 0; b < 4; ++b)
            {
                const int at = 34 * i + 8 * b;
                dsp[at + 1] = bands[b].type;
                putU16 (dsp, at + 2, bands[b].freq);
                putI16 (dsp, at + 6, 256);
            }
            const int e = 68 + 16 * i;
            dsp[e] = 2;
            putI16 (dsp, e + 2, -50 * 256);
            putI16 (dsp, e + 6, 12 * 256);
            putU16 (dsp, e + 8, 5);
            putU16 (dsp, e + 10, 100);
            const int c = 128 + 14 * i;
            putI16 (dsp, c, 4 * 256);
            putI16 (dsp, c + 2, -20 * 256);
            putU16 (dsp, c + 6, 10);
            putU16 (dsp, c + 8, 200);
        }
        for (int m = 0; m < 2; ++m)
        {
            const int at = 156 + 13 * m;
            putI16 (dsp, at + 1, -5 * 256);
            putI16 (dsp, at + 3, -1 * 256);
        }
        for (int k = 0; k < 6; ++k)
        {
            const int at = 182 + 9 * k;
            dsp[at] = 0x03;
            putI16 (dsp, at + 1, -30 * 256);
            putI16 (dsp, at + 3, 12 * 256);
            putU16 (dsp, at + 5, 20);
            putU16 (dsp, at + 7, 500);
        }
        records[settingsId] = std::move (settings);
        records[mixerId] = std::move (mixer);
        records[dspId] = std::move (dsp);
    }
    else if (model == Model::tandem2)
    {
        using namespace t2;
        std::vector<std::uint8_t> settings (settingsSize, 0);
        putI16 (settings, micGain, 30 * 256);
        putI16 (settings, instGain, 20 * 256);
        putI16 (settings, speakerVolume, -20 * 256);
        putI16 (settings, headphoneVolume, -20 * 256);
        settings[speakerSource] = 1;
        settings[monitorDirectSource] = 2;
        settings[ledBrightness] = 80;
        for (std::size_t i = 0; i < sizeof (defaultLedColours); ++i)
            settings[ledColours + i] = defaultLedColours[i];
        settings[nativeVolMapping] = 2;
        putU16 (settings, bufferSize, 256);
        settings[sampleRateCode] = 1;
        records[settingsId] = std::move (settings);
    }
    return records;
}

std::string makeSerial (Model model, std::uint32_t n)
{
    // Distinct leading characters, so that the part the six-channel class keeps stays unique.
    const char* tag = model == Model::tandem6 ? "T6" : (model == Model::tandem2 ? "T2" : "XX");
    char text[32];
    std::snprintf (text, sizeof text, "%s%06u%04X", tag, n, (n * 0x9E37u + 0x5A17u) & 0xFFFF);
    return text;
}

SimDevice makeDevice (Model model, std::string serial, Firmware firmware)
{
    SimDevice d;
    d.serial = std::move (serial);
    d.model = model;
    d.firmware = firmware;
    d.records = factoryRecords (model);
    return d;
}

BusState defaultBus()
{
    BusState bus;
    bus.devices.push_back (makeDevice (Model::tandem6, makeSerial (Model::tandem6, 1), currentTandem6Firmware));
    return bus;
}

std::string serialize (const BusState& bus)
{
    std::ostringstream out;
    out << "zelmar-sim-bus 1\n";
    out << "generation " << bus.generation << "\n";
    out << "asio_buffer " << bus.asioBufferSize << "\n";
    out << "next_serial " << bus.nextSerial << "\n";
    for (const auto& d : bus.devices)
    {
        out << "device " << d.serial << "\n";
        out << " model " << nameOf (d.model) << "\n";
        out << " vendor " << d.vendorId << "\n";
        out << " other_product " << d.otherProductId << "\n";
        out << " plugged " << d.plugged << "\n";
        out << " dfu " << d.dfu << "\n";
        out << " alt_mode " << d.altMode << "\n";
        out << " firmware " << int (d.firmware.major) << " " << int (d.firmware.minor) << " " << int (d.firmware.patch) << "\n";
        out << " sample_rate " << d.sampleRate << "\n";
        out << " signal " << d.signalDb[0] << " " << d.signalDb[1] << "\n";
        out << " aux " << d.auxConnected << "\n";
        out << " mobile " << int (d.mobileStatus) << "\n";
        out << " button " << int (d.buttonEvents) << "\n";
        // Written only when set, so files stay readable by simulators without these.
        if (! d.answersCalibrations)
            out << " calibrations_ignored 1\n";
        if (d.clipBurst[0] != 0 || d.clipBurst[1] != 0)
            out << " clip_burst " << d.clipBurst[0] << " " << d.clipBurst[1] << "\n";
        if (d.measurementOutcome != 0)
            out << " measurement_outcome " << int (d.measurementOutcome) << "\n";
        if (! d.receivedCommands.empty())
        {
            out << " commands";
            for (auto c : d.receivedCommands)
                out << " " << c;
            out << "\n";
        }
        out << " connection " << d.connection << "\n";
        for (const auto& [id, bytes] : d.records)
            out << " record " << int (id) << " " << hexEncode (bytes) << "\n";
        out << "end\n";
    }
    return out.str();
}

std::optional<BusState> parse (std::string_view text)
{
    // One line at a time, each ending at a newline or at the end of the text.
    std::size_t next = 0;
    auto nextLine = [&] (std::string_view& line) {
        if (next >= text.size())
            return false;
        const auto end = std::min (text.find ('\n', next), text.size());
        line = text.substr (next, end - next);
        next = end + 1;
        return true;
    };

    std::string_view line;
    if (! nextLine (line) || line != "zelmar-sim-bus 1")
        return std::nullopt;

    BusState bus;
    SimDevice* current = nullptr;
    while (nextLine (line))
    {
        LineReader words (line);
        const auto key = words.word();
        if (key.empty())
            continue;
        bool ok = true;
        if (current == nullptr)
        {
            if (key == "generation") ok = words.number (bus.generation);
            else if (key == "asio_buffer") ok = words.number (bus.asioBufferSize);
            else if (key == "next_serial") ok = words.number (bus.nextSerial);
            else if (key == "device")
            {
                const auto serial = words.word();
                ok = ! serial.empty();
                bus.devices.emplace_back();
                current = &bus.devices.back();
                current->serial = serial;
            }
            else ok = false;
        }
        else if (key == "end")
            current = nullptr;
        else if (key == "model")
        {
            auto m = modelFromName (words.word());
            // The records read so far were checked against the model they were read under.
            ok = m.has_value() && (current->records.empty() || *m == current->model);
            if (ok) current->model = *m;
        }
        else if (key == "vendor") ok = words.number (current->vendorId);
        else if (key == "other_product") ok = words.number (current->otherProductId);
        else if (key == "plugged") ok = words.flag (current->plugged);
        else if (key == "dfu") ok = words.flag (current->dfu);
        else if (key == "alt_mode") ok = words.flag (current->altMode);
        else if (key == "firmware")
        {
            int a = 0, b = 0, c = 0;
            ok = words.number (a) && words.number (b) && words.number (c) && a >= 0 && a < 100 && b >= 0 && b < 16 && c >= 0 && c < 16;
            current->firmware = { std::uint8_t (a), std::uint8_t (b), std::uint8_t (c) };
        }
        else if (key == "sample_rate") ok = words.number (current->sampleRate);
        else if (key == "signal") ok = words.number (current->signalDb[0]) && words.number (current->signalDb[1]);
        else if (key == "aux") ok = words.flag (current->auxConnected);
        else if (key == "mobile")
        {
            int v = 0;
            ok = words.number (v);
            current->mobileStatus = std::uint8_t (v);
        }
        else if (key == "button")
        {
            int v = 0;
            ok = words.number (v);
            current->buttonEvents = std::uint8_t (v);
        }
        else if (key == "connection") ok = words.number (current->connection);
        else if (key == "calibrations_ignored")
        {
            bool ignored = false;
            ok = words.flag (ignored);
            current->answersCalibrations = ! ignored;
        }
        else if (key == "clip_burst") ok = words.number (current->clipBurst[0]) && words.number (current->clipBurst[1]);
        else if (key == "commands")
        {
            current->receivedCommands.clear();
            // Every item must be a number that fits, the last one too.
            while (ok && ! words.atEnd() && current->receivedCommands.size() <= SimDevice::keptCommands)
            {
                unsigned c = 0;
                ok = words.number (c);
                current->receivedCommands.push_back (static_cast<std::uint16_t> (c));
            }
            ok = ok && current->receivedCommands.size() <= SimDevice::keptCommands;
        }
        else if (key == "measurement_outcome")
        {
            int v = 0;
            ok = words.number (v) && v >= 0 && v <= 3;
            current->measurementOutcome = std::uint8_t (v);
        }
        else if (key == "record")
        {
            int id = -1;
            ok = words.number (id) && id >= 0 && id < 256;
            // The record's size is known from the model: a word of any other length is refused
            // before any byte is decoded.
            const auto hex = ok ? words.wordOfLength (2 * recordSize (current->model, std::uint8_t (id))) : std::string_view {};
            auto bytes = ! hex.empty() ? hexDecode (hex) : std::nullopt;
            ok = bytes.has_value();
            if (ok) current->records.insert_or_assign (std::uint8_t (id), std::move (*bytes));
        }
        else ok = false;
        if (! ok)
            return std::nullopt;
    }
    if (current != nullptr)
        return std::nullopt;
    // A unit whose file lost a record gets the factory contents back for it.
    static const auto tandem6Records = factoryRecords (Model::tandem6);
    static const auto tandem2Records = factoryRecords (Model::tandem2);
    for (auto& d : bus.devices)
        if (d.model != Model::other)
            for (const auto& [id, bytes] : d.model == Model::tandem6 ? tandem6Records : tandem2Records)
                d.records.try_emplace (id, bytes);
    return bus;
}

std::u16string toUtf16 (std::string_view ascii)
{
    return { ascii.begin(), ascii.end() };
}

std::u16string devicePath (const SimDevice& device)
{
    char text[160];
    std::snprintf (text, sizeof text, "\\\\?\\USB#VID_%04X&PID_%04X#%s#{a5dcbf10-6530-11d2-901f-00c04fb951ed}",
                   device.vendorId, device.productId(), device.serial.c_str());
    return toUtf16 (text);
}

namespace
{

std::filesystem::path makeStateFilePath (const char* env, const char* xdg, const char* home)
{
    if (env != nullptr && *env != 0)
        return env;
    std::filesystem::path base;
    if (xdg != nullptr && *xdg == '/')
        base = xdg;
    else if (home != nullptr && *home != 0)
        base = std::filesystem::path (home) / ".local" / "state";
    else
        base = std::filesystem::temp_directory_path();
    return base / "zentrop-sim" / "bus.state";
}

// One variable as last seen; null and unset differ from an empty value.
struct SeenVariable
{
    bool set = false;
    std::string value;

    // True when the variable still reads the same; otherwise remembers the new value.
    bool same (const char* now)
    {
        if (now == nullptr ? ! set : (set && value == now))
            return true;
        set = now != nullptr;
        value = now != nullptr ? now : "";
        return false;
    }
};

// The file's bytes in one read where it can; empty when it cannot be read.
std::string readWholeFile (const std::filesystem::path& path)
{
    std::string text;
    const int fd = ::open (path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    struct stat st {};
    // One byte more than the size, so that the read that finds the end is the second one.
    text.resize (::fstat (fd, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t> (st.st_size) + 1 : 4096);
    std::size_t filled = 0;
    for (;;)
    {
        if (filled == text.size())
            text.resize (text.size() * 2);
        const auto n = ::read (fd, text.data() + filled, text.size() - filled);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        filled += static_cast<std::size_t> (n);
    }
    ::close (fd);
    text.resize (filled);
    return text;
}

} // namespace

const std::filesystem::path& stateFilePath()
{
    // Every driver call asks for the path; build it again only when a variable it comes
    // from has changed.
    thread_local SeenVariable env, xdg, home;
    thread_local std::optional<std::filesystem::path> cached;
    // A set variable of its own decides alone: one lookup and one compare while it stays.
    const char* own = std::getenv ("ZT_SIM_STATE");
    if (cached && own != nullptr && *own != 0 && env.set && env.value == own)
        return *cached;
    const bool same = env.same (std::getenv ("ZT_SIM_STATE")) & xdg.same (std::getenv ("XDG_STATE_HOME"))
                      & home.same (std::getenv ("HOME"));
    // The last fallback, the temporary folder, follows variables of its own: not kept.
    const bool fromTemporaryFolder = ! (env.set && ! env.value.empty()) && ! (xdg.set && xdg.value.rfind ('/', 0) == 0)
                                     && ! (home.set && ! home.value.empty());
    if (! same || ! cached || fromTemporaryFolder)
        cached = makeStateFilePath (env.set ? env.value.c_str() : nullptr, xdg.set ? xdg.value.c_str() : nullptr,
                                    home.set ? home.value.c_str() : nullptr);
    return *cached;
}

// inotify on the bus file's folder. The file is replaced by a rename, so the folder is what
// is watched; only events naming the file, or the folder itself going, count.
class StateFile::Watch
{
public:
    explicit Watch (const std::filesystem::path& file) : name (file.filename().native())
    {
        fd = ::inotify_init1 (IN_NONBLOCK | IN_CLOEXEC);
        if (fd < 0)
            return;
        const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path (".");
        wd = ::inotify_add_watch (fd, folder.c_str(),
                                  IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO
                                      | IN_DELETE_SELF | IN_MOVE_SELF);
    }
    ~Watch()
    {
        if (fd >= 0)
            ::close (fd);
    }
    Watch (const Watch&) = delete;
    Watch& operator= (const Watch&) = delete;

    // False once the watch cannot tell any more (never set up, folder gone, events lost):
    // then only the stamp tells.
    bool working() const { return fd >= 0 && wd >= 0; }

    // Reads what the kernel queued; true when any of it may concern the file.
    bool drain()
    {
        bool touched = false;
        alignas (inotify_event) char buffer[4096];
        for (;;)
        {
            const auto n = ::read (fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            for (std::size_t at = 0; at + sizeof (inotify_event) <= static_cast<std::size_t> (n);)
            {
                const auto* event = reinterpret_cast<const inotify_event*> (buffer + at);
                if ((event->mask & (IN_Q_OVERFLOW | IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) != 0)
                {
                    wd = -1;
                    touched = true;
                }
                else if (event->len == 0 || name == event->name)
                    touched = true;
                at += sizeof (inotify_event) + event->len;
            }
        }
        return touched;
    }

    // The file may differ from its last stamp: set by events, cleared by a fresh stamp.
    bool mayHaveChanged = true;

private:
    std::string name;
    int fd = -1;
    int wd = -1;
};

StateFile::StateFile (std::filesystem::path path) : filePath (std::move (path)) {}
StateFile::~StateFile() = default;
StateFile::StateFile (StateFile&&) noexcept = default;
StateFile& StateFile::operator= (StateFile&&) noexcept = default;

StateFile::Stamp StateFile::currentStamp() const
{
    struct stat st {};
    if (::stat (filePath.c_str(), &st) != 0)
        return {};
    return { true, static_cast<std::uint64_t> (st.st_ino), static_cast<std::int64_t> (st.st_size),
             static_cast<std::int64_t> (st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec };
}

void StateFile::takeStamp()
{
    // Events are read before the stamp is taken: one that comes in between only costs a
    // needless look later. A watch that stopped working is set up again at the next check.
    if (watch && watch->working())
    {
        watch->drain();
        watch->mayHaveChanged = false;
    }
    else
        watch.reset();
    lastSeen = currentStamp();
}

bool StateFile::changedSinceLastSeen() const
{
    // Set up before the stamp is looked at, so no change after that look goes unreported.
    // One that cannot be set up (no folder yet) is tried again after the next load or save.
    if (! watch)
        watch = std::make_unique<Watch> (filePath);
    if (watch->working())
    {
        if (watch->drain())
            watch->mayHaveChanged = true;
        if (! watch->mayHaveChanged)
            return false;
    }
    const bool changed = ! (currentStamp() == lastSeen);
    if (! changed && watch->working())
        watch->mayHaveChanged = false;
    return changed;
}

BusState StateFile::load()
{
    takeStamp();
    if (! lastSeen.exists)
        return defaultBus();

    if (auto bus = parse (readWholeFile (filePath)))
        return std::move (*bus);

    // Keep every damaged file for inspection: never replace an earlier one.
    std::error_code ec;
    std::string aside = filePath.string() + ".corrupt";
    for (int n = 1; std::filesystem::exists (aside, ec); ++n)
        aside = filePath.string() + ".corrupt." + std::to_string (n);
    std::filesystem::rename (filePath, aside, ec);
    std::fprintf (stderr, "zelmar-sim: %s is not a bus file; moved to %s, starting with the default bus\n", filePath.c_str(), aside.c_str());
    takeStamp();
    return defaultBus();
}

bool StateFile::save (BusState& bus)
{
    // A state the loader would take for a damaged file (a value it refuses, a serial that
    // breaks a line) is never written: the file on disk stays as it was.
    ++bus.generation;
    const auto text = serialize (bus);
    if (! parse (text))
    {
        --bus.generation;
        std::fprintf (stderr, "zelmar-sim: the bus state holds a value its file cannot keep; %s left unchanged\n", filePath.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories (filePath.parent_path(), ec);
    const auto temp = filePath.string() + ".tmp." + std::to_string (::getpid());
    {
        std::ofstream out (temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (! out)
        {
            std::filesystem::remove (temp, ec);
            return false;
        }
    }
    std::filesystem::rename (temp, filePath, ec);
    if (ec)
    {
        std::filesystem::remove (temp, ec);
        return false;
    }
    takeStamp();
    return true;
}

StateFile::Lock::Lock (const StateFile& file)
{
    std::error_code ec;
    std::filesystem::create_directories (file.filePath.parent_path(), ec);
    const auto lockPath = file.filePath.string() + ".lock";
    fd = ::open (lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::flock (fd, LOCK_EX);
}

StateFile::Lock::~Lock()
{
    if (fd >= 0)
    {
        ::flock (fd, LOCK_UN);
        ::close (fd);
    }
}

} // namespace zsim
