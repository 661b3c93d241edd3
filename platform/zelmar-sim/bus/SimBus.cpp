#include "zelmar_sim/SimBus.h"

#include "zelmar_sim/SimRecords.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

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

std::optional<std::vector<std::uint8_t>> hexDecode (std::string_view text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    auto nibble = [] (char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::vector<std::uint8_t> bytes;
    bytes.reserve (text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2)
    {
        const int hi = nibble (text[i]), lo = nibble (text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes.push_back (static_cast<std::uint8_t> (hi << 4 | lo));
    }
    return bytes;
}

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
    std::istringstream in { std::string (text) };
    std::string line;
    if (! std::getline (in, line) || line != "zelmar-sim-bus 1")
        return std::nullopt;

    BusState bus;
    SimDevice* current = nullptr;
    while (std::getline (in, line))
    {
        std::istringstream words (line);
        std::string key;
        if (! (words >> key))
            continue;
        bool ok = true;
        if (current == nullptr)
        {
            if (key == "generation") ok = static_cast<bool> (words >> bus.generation);
            else if (key == "asio_buffer") ok = static_cast<bool> (words >> bus.asioBufferSize);
            else if (key == "next_serial") ok = static_cast<bool> (words >> bus.nextSerial);
            else if (key == "device")
            {
                std::string serial;
                ok = static_cast<bool> (words >> serial);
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
            std::string name;
            words >> name;
            auto m = modelFromName (name);
            // The records read so far were checked against the model they were read under.
            ok = m.has_value() && (current->records.empty() || *m == current->model);
            if (ok) current->model = *m;
        }
        else if (key == "vendor") ok = static_cast<bool> (words >> current->vendorId);
        else if (key == "other_product") ok = static_cast<bool> (words >> current->otherProductId);
        else if (key == "plugged") ok = static_cast<bool> (words >> current->plugged);
        else if (key == "dfu") ok = static_cast<bool> (words >> current->dfu);
        else if (key == "alt_mode") ok = static_cast<bool> (words >> current->altMode);
        else if (key == "firmware")
        {
            int a = 0, b = 0, c = 0;
            ok = static_cast<bool> (words >> a >> b >> c) && a >= 0 && a < 100 && b >= 0 && b < 16 && c >= 0 && c < 16;
            current->firmware = { std::uint8_t (a), std::uint8_t (b), std::uint8_t (c) };
        }
        else if (key == "sample_rate") ok = static_cast<bool> (words >> current->sampleRate);
        else if (key == "signal") ok = static_cast<bool> (words >> current->signalDb[0] >> current->signalDb[1]);
        else if (key == "aux") ok = static_cast<bool> (words >> current->auxConnected);
        else if (key == "mobile")
        {
            int v = 0;
            ok = static_cast<bool> (words >> v);
            current->mobileStatus = std::uint8_t (v);
        }
        else if (key == "button")
        {
            int v = 0;
            ok = static_cast<bool> (words >> v);
            current->buttonEvents = std::uint8_t (v);
        }
        else if (key == "connection") ok = static_cast<bool> (words >> current->connection);
        else if (key == "calibrations_ignored")
        {
            bool ignored = false;
            ok = static_cast<bool> (words >> ignored);
            current->answersCalibrations = ! ignored;
        }
        else if (key == "clip_burst") ok = static_cast<bool> (words >> current->clipBurst[0] >> current->clipBurst[1]);
        else if (key == "commands")
        {
            current->receivedCommands.clear();
            unsigned c = 0;
            while (words >> c)
                current->receivedCommands.push_back (static_cast<std::uint16_t> (c));
            ok = words.eof() && current->receivedCommands.size() <= SimDevice::keptCommands;
        }
        else if (key == "measurement_outcome")
        {
            int v = 0;
            ok = static_cast<bool> (words >> v) && v >= 0 && v <= 3;
            current->measurementOutcome = std::uint8_t (v);
        }
        else if (key == "record")
        {
            int id = -1;
            std::string hex;
            ok = static_cast<bool> (words >> id >> hex) && id >= 0 && id < 256;
            auto bytes = ok ? hexDecode (hex) : std::nullopt;
            ok = ok && bytes.has_value() && recordSize (current->model, std::uint8_t (id)) == bytes->size();
            if (ok) current->records[std::uint8_t (id)] = std::move (*bytes);
        }
        else ok = false;
        if (! ok)
            return std::nullopt;
    }
    if (current != nullptr)
        return std::nullopt;
    // A unit whose file lost a record gets the factory contents back for it.
    for (auto& d : bus.devices)
        for (auto& [id, bytes] : factoryRecords (d.model))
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

} // namespace

const std::filesystem::path& stateFilePath()
{
    // Every driver call asks for the path; build it again only when a variable it comes
    // from has changed.
    thread_local SeenVariable env, xdg, home;
    thread_local std::optional<std::filesystem::path> cached;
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

StateFile::StateFile (std::filesystem::path path) : filePath (std::move (path)) {}

StateFile::Stamp StateFile::currentStamp() const
{
    struct stat st {};
    if (::stat (filePath.c_str(), &st) != 0)
        return {};
    return { true, static_cast<std::uint64_t> (st.st_ino), static_cast<std::int64_t> (st.st_size),
             static_cast<std::int64_t> (st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec };
}

bool StateFile::changedSinceLastSeen() const
{
    return ! (currentStamp() == lastSeen);
}

BusState StateFile::load()
{
    lastSeen = currentStamp();
    if (! lastSeen.exists)
        return defaultBus();

    std::ifstream in (filePath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (auto bus = parse (text.str()))
        return std::move (*bus);

    // Keep every damaged file for inspection: never replace an earlier one.
    std::error_code ec;
    std::string aside = filePath.string() + ".corrupt";
    for (int n = 1; std::filesystem::exists (aside, ec); ++n)
        aside = filePath.string() + ".corrupt." + std::to_string (n);
    std::filesystem::rename (filePath, aside, ec);
    std::fprintf (stderr, "zelmar-sim: %s is not a bus file; moved to %s, starting with the default bus\n", filePath.c_str(), aside.c_str());
    lastSeen = currentStamp();
    return defaultBus();
}

bool StateFile::save (BusState& bus)
{
    std::error_code ec;
    std::filesystem::create_directories (filePath.parent_path(), ec);
    ++bus.generation;
    const auto temp = filePath.string() + ".tmp." + std::to_string (::getpid());
    {
        std::ofstream out (temp, std::ios::binary | std::ios::trunc);
        out << serialize (bus);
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
    lastSeen = currentStamp();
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
