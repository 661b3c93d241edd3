// Control of the simulated USB bus from a terminal, while the program runs: list the units,
// plug and unplug them, set the signal at an input, press the custom button.

#include "zelmar_sim/SimControl.h"
#include "zelmar_sim/SimRecords.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using namespace zsim;
using Args = std::vector<std::string>;

struct Command
{
    const char* name;
    const char* usage;
    std::function<int (const Args&)> run;
    // How many arguments it takes; -1 when the command checks its own.
    int arguments;
};

// The command being run, for the usage line shown when its command line is refused.
const Command* running = nullptr;

// Says what is wrong with the command line, then how the command is used.
__attribute__ ((format (printf, 1, 2))) void refuse (const char* format, ...)
{
    std::fprintf (stderr, "%s: ", running->name);
    va_list args;
    va_start (args, format);
    std::vfprintf (stderr, format, args);
    va_end (args);
    std::fprintf (stderr, "\nusage: zelmar-simctl %s\n", running->usage);
}

// Refuses a command line with too few or too many arguments; true when the count is right.
bool takes (const Args& a, std::size_t count)
{
    if (a.size() < count)
        refuse ("missing argument (takes %zu, got %zu)", count, a.size());
    else if (a.size() > count)
        refuse ("unexpected argument '%s' (takes %zu)", a[count].c_str(), count);
    return a.size() == count;
}

const char* modelName (Model m)
{
    return m == Model::tandem6 ? "TANDEM 6" : m == Model::tandem2 ? "TANDEM 2" : "other";
}

// A unit named by its serial or by its number in the listing (1, 2, ...).
std::optional<std::string> resolveUnit (const std::string& name)
{
    const auto all = control::units();
    char* end = nullptr;
    const long n = std::strtol (name.c_str(), &end, 10);
    if (end != name.c_str() && *end == 0 && n >= 1 && std::size_t (n) <= all.size())
        return all[std::size_t (n) - 1].serial;
    for (const auto& u : all)
        if (u.serial == name)
            return u.serial;
    std::fprintf (stderr, "no unit '%s' on the bus (see: zelmar-simctl list)\n", name.c_str());
    return std::nullopt;
}

// A whole number in [low, high], written in decimal digits with an optional sign; anything
// else is refused with a message that names the argument.
std::optional<long> parseWhole (const char* argument, const std::string& text, long low, long high)
{
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol (text.c_str(), &end, 10);
    const bool digitsOnly = ! text.empty() && text.find_first_not_of ("+-0123456789") == std::string::npos;
    if (! digitsOnly || end == text.c_str() || *end != 0 || errno == ERANGE || value < low || value > high)
    {
        refuse ("%s must be a whole number from %ld to %ld, got '%s'", argument, low, high, text.c_str());
        return std::nullopt;
    }
    return value;
}

// A finite decimal number in [low, high]: no NaN, no infinity, nothing after the number.
std::optional<double> parseDecimal (const char* argument, const std::string& text, double low, double high)
{
    const bool decimalOnly = ! text.empty() && text.find_first_not_of ("+-.0123456789eE") == std::string::npos;
    errno = 0;
    char* end = nullptr;
    const double value = decimalOnly ? std::strtod (text.c_str(), &end) : 0.0;
    if (! decimalOnly || end == text.c_str() || *end != 0 || errno == ERANGE || ! std::isfinite (value) || value < low || value > high)
    {
        refuse ("%s must be a finite number from %g to %g, got '%s'", argument, low, high, text.c_str());
        return std::nullopt;
    }
    return value;
}

bool parseOnOff (const std::string& text, bool& value)
{
    if (text == "on" || text == "1") { value = true; return true; }
    if (text == "off" || text == "0") { value = false; return true; }
    refuse ("expected on or off, got '%s'", text.c_str());
    return false;
}

int list (const Args&)
{
    const auto all = control::units();
    std::printf ("bus file: %s\n", stateFilePath().c_str());
    if (all.empty())
        std::printf ("no units on the bus\n");
    int n = 1;
    for (const auto& u : all)
        std::printf ("%d  %-9s %04X:%04X  serial %-14s firmware %u.%u.%u  %s%s  %u Hz  signal %.1f / %.1f dBFS\n", n++,
                     modelName (u.model), u.vendorId, u.productId, u.serial.c_str(), u.firmware.major, u.firmware.minor,
                     u.firmware.patch, u.plugged ? "plugged" : "unplugged", u.dfu ? " (DFU)" : "", u.sampleRate, u.signalDb[0],
                     u.signalDb[1]);
    std::printf ("driver buffer size: %u samples\n", control::asioBufferSize());
    return 0;
}

// A firmware version "MAJOR.MINOR.PATCH" as the units report it (minor and patch up to 15).
std::optional<Firmware> parseFirmware (const std::string& text)
{
    unsigned major = 0, minor = 0, patch = 0;
    char tail = 0;
    if (text.find_first_not_of ("0123456789.") != std::string::npos
        || std::sscanf (text.c_str(), "%u.%u.%u%c", &major, &minor, &patch, &tail) != 3 || major > 99 || minor > 15 || patch > 15)
    {
        refuse ("expected a firmware version MAJOR.MINOR.PATCH (minor and patch up to 15), got '%s'", text.c_str());
        return std::nullopt;
    }
    return Firmware { std::uint8_t (major), std::uint8_t (minor), std::uint8_t (patch) };
}

// "plug tandem6|tandem2 [SERIAL] [--firmware X.Y.Z]" in any order, or "plug UNIT".
int plug (const Args& a)
{
    if (a.empty())
    {
        refuse ("missing argument: tandem6, tandem2 or a UNIT");
        return 2;
    }
    if (a[0] != "tandem6" && a[0] != "tandem2")
    {
        if (! takes (a, 1))
            return 2;
        auto serial = resolveUnit (a[0]);
        return serial && control::plug (*serial) ? 0 : 1;
    }

    const Model model = a[0] == "tandem6" ? Model::tandem6 : Model::tandem2;
    std::optional<Firmware> fw;
    std::optional<std::string> serial;
    for (std::size_t i = 1; i < a.size(); ++i)
    {
        if (a[i] == "--firmware")
        {
            if (fw || i + 1 >= a.size())
            {
                refuse (fw ? "--firmware given twice" : "--firmware needs a version X.Y.Z");
                return 2;
            }
            fw = parseFirmware (a[++i]);
            if (! fw)
                return 1;
        }
        else if (a[i].rfind ("--", 0) == 0 || serial)
        {
            refuse (serial ? "unexpected argument '%s' (one SERIAL only)" : "unknown option '%s'", a[i].c_str());
            return 2;
        }
        else
            serial = a[i];
    }
    // The serial is one word of the bus file and part of the unit's device path; without
    // one the unit gets a serial of its own.
    if (serial)
    {
        const bool printable = std::all_of (serial->begin(), serial->end(), [] (unsigned char c) { return c > ' ' && c < 127 && c != '#'; });
        if (serial->empty())
        {
            refuse ("SERIAL must not be empty (leave it out for a serial of the unit's own)");
            return 1;
        }
        if (! printable || serial->size() > 64)
        {
            refuse ("SERIAL must be up to 64 printable characters without blanks or '#', got '%s'", serial->c_str());
            return 1;
        }
    }
    if (! fw)
        fw = model == Model::tandem6 ? currentTandem6Firmware : currentTandem2Firmware;
    std::printf ("plugged in %s\n", control::plugNew (model, *fw, serial.value_or ("")).c_str());
    return 0;
}

int unplug (const Args& a)
{
    auto serial = resolveUnit (a[0]);
    return serial && control::unplug (*serial) ? 0 : 1;
}

int signal (const Args& a)
{
    const auto input = parseWhole ("the input", a[1], 1, 2);
    const auto db = input ? parseDecimal ("DB", a[2], -128.0, 20.0) : std::nullopt;
    if (! db)
        return 1;
    auto serial = resolveUnit (a[0]);
    return serial && control::setSignal (*serial, int (*input) - 1, *db) ? 0 : 1;
}

int calibrations (const Args& a)
{
    bool on = false;
    auto serial = resolveUnit (a[0]);
    return serial && parseOnOff (a[1], on) && control::setCalibrationAnswers (*serial, on) ? 0 : 1;
}

int clip (const Args& a)
{
    const auto input = parseWhole ("the input", a[1], 1, 2);
    const auto reads = input ? parseWhole ("READS", a[2], 0, 65535) : std::nullopt;
    if (! reads)
        return 1;
    auto serial = resolveUnit (a[0]);
    return serial && control::clipBurst (*serial, int (*input) - 1, int (*reads)) ? 0 : 1;
}

// How a TANDEM 2's measurements end from now on.
int measure (const Args& a)
{
    static const std::pair<const char*, control::MeasurementOutcome> outcomes[] = {
        { "signal", control::MeasurementOutcome::bySignal }, { "pass", control::MeasurementOutcome::pass },
        { "fail", control::MeasurementOutcome::fail }, { "never", control::MeasurementOutcome::neverEnds } };
    for (const auto& [name, outcome] : outcomes)
        if (a[1] == name)
        {
            auto serial = resolveUnit (a[0]);
            return serial && control::setMeasurementOutcome (*serial, outcome) ? 0 : 1;
        }
    refuse ("expected signal, pass, fail or never, got '%s'", a[1].c_str());
    return 2;
}

int press (const Args& a)
{
    auto serial = resolveUnit (a[0]);
    if (serial && control::pressButton (*serial))
        return 0;
    std::fprintf (stderr, "only a plugged-in TANDEM 2 in application mode has a custom button\n");
    return 1;
}

int aux (const Args& a)
{
    bool on = false;
    auto serial = resolveUnit (a[0]);
    return serial && parseOnOff (a[1], on) && control::setAuxConnected (*serial, on) ? 0 : 1;
}

int mobile (const Args& a)
{
    bool on = false;
    auto serial = resolveUnit (a[0]);
    return serial && parseOnOff (a[1], on) && control::setMobileStatus (*serial, on ? 1 : 0) ? 0 : 1;
}

int mobileMode (const Args& a)
{
    bool on = false;
    auto serial = resolveUnit (a[0]);
    return serial && parseOnOff (a[1], on) && control::setMobileStreamingMode (*serial, on) ? 0 : 1;
}

// A firmware file the simulated units accept: image and DFU 1.1 suffix with its CRC.
int makeDfu (const Args& a)
{
    if (a[0] != "tandem6" && a[0] != "tandem2")
    {
        refuse ("expected tandem6 or tandem2, got '%s'", a[0].c_str());
        return 2;
    }
    const auto version = parseFirmware (a[1]);
    if (! version)
        return 1;
    const unsigned major = version->major, minor = version->minor, patch = version->patch;
    const Model model = a[0] == "tandem6" ? Model::tandem6 : Model::tandem2;
    auto bytes = control::makeFirmwareImage (model, { std::uint8_t (major), std::uint8_t (minor), std::uint8_t (patch) });
    const unsigned bcd = (major / 10) << 12 | (major % 10) << 8 | minor << 4 | patch;
    const unsigned productId = model == Model::tandem6 ? product::tandem6 : product::tandem2Mode0;
    for (unsigned word : { bcd, productId, unsigned (varselVendorId), 0x0110u })
        bytes.insert (bytes.end(), { std::uint8_t (word & 0xFF), std::uint8_t (word >> 8) });
    bytes.insert (bytes.end(), { 'U', 'F', 'D', 16 });
    std::uint32_t crc = 0xFFFFFFFFu;
    for (auto b : bytes)
    {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    for (int i = 0; i < 4; ++i)
        bytes.push_back (std::uint8_t (crc >> (8 * i)));

    // Written beside the target and moved into place, so no half-written file is left.
    const std::string temp = a[2] + ".part";
    FILE* out = std::fopen (temp.c_str(), "wb");
    bool written = out != nullptr && std::fwrite (bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (out != nullptr && std::fclose (out) != 0)
        written = false;
    if (! written || std::rename (temp.c_str(), a[2].c_str()) != 0)
    {
        std::remove (temp.c_str());
        std::fprintf (stderr, "cannot write %s\n", a[2].c_str());
        return 1;
    }
    std::printf ("wrote %s (%zu bytes)\n", a[2].c_str(), bytes.size());
    return 0;
}

int firmware (const Args& a)
{
    auto serial = resolveUnit (a[0]);
    const auto fw = parseFirmware (a[1]);
    return serial && fw && control::setFirmware (*serial, *fw) ? 0 : 1;
}

int reset (const Args&)
{
    control::clearBus();
    control::plugNew (Model::tandem6, currentTandem6Firmware, makeSerial (Model::tandem6, 1));
    return 0;
}

const Command commands[] = {
    { "list", "list                        units on the bus", list, 0 },
    { "plug", "plug tandem6|tandem2 [SERIAL] [--firmware X.Y.Z]  plug in a new unit (current firmware unless given)\n  plug UNIT                   plug a known unit back in", plug, -1 },
    { "unplug", "unplug UNIT                 pull a unit out", unplug, 1 },
    { "signal", "signal UNIT 1|2 DB          signal level at input 1 or 2, dBFS", signal, 3 },
    { "calibrations", "calibrations UNIT on|off    whether the unit answers gain and noise calibrations (TANDEM 6)", calibrations, 2 },
    { "clip", "clip UNIT 1|2 READS         input 1 or 2 reports a clip in the next READS level reads (TANDEM 6)", clip, 3 },
    { "press", "press UNIT                  press the custom button (TANDEM 2)", press, 1 },
    { "measure", "measure UNIT signal|pass|fail|never   how TANDEM 2 measurements end", measure, 2 },
    { "aux", "aux UNIT on|off             a plug in the aux input (TANDEM 6)", aux, 2 },
    { "mobile", "mobile UNIT on|off          mobile device connected (TANDEM 6)", mobile, 2 },
    { "mobile-mode", "mobile-mode UNIT on|off     mobile-streaming mode switch (TANDEM 6)", mobileMode, 2 },
    { "firmware", "firmware UNIT X.Y.Z         the firmware version the unit reports", firmware, 2 },
    { "make-dfu", "make-dfu tandem6|tandem2 MAJOR.MINOR.PATCH FILE   a firmware file the units accept", makeDfu, 3 },
    { "reset", "reset                       back to one TANDEM 6 with factory settings", reset, 0 },
};

void usage()
{
    std::fprintf (stderr, "usage: zelmar-simctl COMMAND [ARGS]   (UNIT = serial or number in the list)\n");
    for (const auto& c : commands)
        std::fprintf (stderr, "  %s\n", c.usage);
}

} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        usage();
        return 2;
    }
    const std::string_view name = argv[1];
    const Args args (argv + 2, argv + argc);
    for (const auto& c : commands)
        if (name == c.name)
        {
            running = &c;
            if (c.arguments >= 0 && ! takes (args, std::size_t (c.arguments)))
                return 2;
            return c.run (args);
        }
    std::fprintf (stderr, "zelmar-simctl: unknown command '%.*s'\n", int (name.size()), name.data());
    usage();
    return 2;
}
