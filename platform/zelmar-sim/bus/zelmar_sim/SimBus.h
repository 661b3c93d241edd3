#pragma once

// The simulated USB bus: which units are plugged in, what they hold, and the file that keeps
// it across program runs and shares it between processes (the program and the control tool).

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zsim
{

inline constexpr std::uint16_t varselVendorId = 0x5A17;

enum class Model : std::uint8_t
{
    tandem6,
    tandem2,
    other
};

struct Firmware
{
    std::uint8_t major = 0;
    std::uint8_t minor = 0;
    std::uint8_t patch = 0;
    bool operator== (const Firmware&) const = default;
};

// The firmware a new unit comes with unless another is asked for: the current release.
inline constexpr Firmware currentTandem6Firmware { 2, 3, 0 };
inline constexpr Firmware currentTandem2Firmware { 1, 4, 0 };

// One unit on the bus. Record contents are kept only for the records the unit stores
// (settings-like records); status, levels and the rest are made up when read.
struct SimDevice
{
    std::string serial;
    Model model = Model::tandem6;
    std::uint16_t vendorId = varselVendorId;
    std::uint16_t otherProductId = 0; // product of a unit of no known model
    bool plugged = true;
    bool dfu = false;
    bool altMode = false; // TANDEM 6: mobile-streaming mode; TANDEM 2: device mode 1
    Firmware firmware;
    std::uint32_t sampleRate = 48000;
    double signalDb[2] = { -20.0, -20.0 };
    bool auxConnected = false;
    std::uint8_t mobileStatus = 0;
    std::uint8_t buttonEvents = 0;
    // TANDEM 6: whether the unit takes up a gain or noise calibration it is asked for (a
    // unit that never answers leaves its status as it was).
    bool answersCalibrations = true;
    // TANDEM 6: level reads still to come in which each input reports a clip.
    std::uint16_t clipBurst[2] = {};
    // How a TANDEM 2's measurements end: 0 by the signal, 1 passed, 2 failed, 3 never
    // (the progress stops at 99).
    std::uint8_t measurementOutcome = 0;
    // The last commands a TANDEM 2 received through its trigger record, oldest first.
    std::vector<std::uint16_t> receivedCommands;
    static constexpr std::size_t keptCommands = 32;
    std::uint32_t connection = 1; // counts the unit's appearances on the bus
    std::map<std::uint8_t, std::vector<std::uint8_t>> records;

    std::uint16_t productId() const;
    // Revision word as the unit reports it in its device descriptor.
    std::uint16_t revision() const;
    std::string productName() const;
    bool hasRecords() const { return model != Model::other; }
};

struct BusState
{
    std::uint64_t generation = 0;
    std::uint32_t asioBufferSize = 256;
    std::uint32_t nextSerial = 2;
    std::vector<SimDevice> devices; // in the order they were plugged in

    SimDevice* find (std::string_view serial);
    const SimDevice* find (std::string_view serial) const;
};

// Product IDs of the two models in their modes.
namespace product
{
inline constexpr std::uint16_t tandem6 = 0x0005;
inline constexpr std::uint16_t tandem6Mobile = 0x0006;
inline constexpr std::uint16_t tandem6Dfu = 0x000B;
inline constexpr std::uint16_t tandem2Mode0 = 0x0004;
inline constexpr std::uint16_t tandem2Mode1 = 0x0002;
inline constexpr std::uint16_t tandem2Dfu = 0x000A;
} // namespace product

// A fresh unit of a model with factory settings.
SimDevice makeDevice (Model model, std::string serial, Firmware firmware);
// Serial text for the n-th unit made by the simulator.
std::string makeSerial (Model model, std::uint32_t n);
// Factory contents of the stored records of a model.
std::map<std::uint8_t, std::vector<std::uint8_t>> factoryRecords (Model model);
// The bus with nothing configured: one TANDEM 6.
BusState defaultBus();

std::string serialize (const BusState& bus);
std::optional<BusState> parse (std::string_view text);

// Device-interface path under which the operating system reports a plugged-in unit.
std::u16string devicePath (const SimDevice& device);
std::u16string toUtf16 (std::string_view ascii);

// Location of the bus file: $ZT_SIM_STATE, else the user's state folder (the calling
// thread's copy, which its next call may replace).
const std::filesystem::path& stateFilePath();

// The bus file: whole-file reads, atomic replacement on write, and an exclusive lock
// between processes around read-modify-write.
class StateFile
{
public:
    explicit StateFile (std::filesystem::path path);
    ~StateFile();
    StateFile (StateFile&&) noexcept;
    StateFile& operator= (StateFile&&) noexcept;

    const std::filesystem::path& path() const { return filePath; }

    // The bus as the file holds it; the default bus when there is no file. A file that
    // cannot be parsed is moved aside (".corrupt") and the default bus is used.
    BusState load();
    // True when the file changed since the last load or save through this object.
    bool changedSinceLastSeen() const;
    // Writes the bus with the next generation number; false when the file cannot be written.
    bool save (BusState& bus);

    // Holds the inter-process lock for its lifetime.
    class Lock
    {
    public:
        explicit Lock (const StateFile& file);
        ~Lock();
        Lock (const Lock&) = delete;
        Lock& operator= (const Lock&) = delete;

    private:
        int fd = -1;
    };

private:
    struct Stamp
    {
        bool exists = false;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t mtimeNs = 0;
        bool operator== (const Stamp&) const = default;
    };
    Stamp currentStamp() const;
    // Takes the stamp of a load or save: whatever the folder's watch reported before is in it.
    void takeStamp();

    // A watch on the file's folder that tells whether the file may have changed, so an
    // unchanged file needs no look at its stamp; set up at the first check.
    class Watch;

    std::filesystem::path filePath;
    Stamp lastSeen;
    mutable std::unique_ptr<Watch> watch;
};

} // namespace zsim
