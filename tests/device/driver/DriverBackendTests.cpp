#include "SimFixture.h"

#include "device/Exceptions.h"
#include "device/Tandem2Device.h"
#include "device/Tandem6Device.h"
#include "device/UsbIdLists.h"
#include "device/driver/VarselDeviceFactory.h"
#include "device/driver/VarselDeviceOrbelleWinBackend.h"
#include "zelmar_sim/SimRecords.h"

#include <cstring>

namespace ctl = zsim::control;
using namespace VSL;
using DeviceList = std::list<std::shared_ptr<VarselDevice>>;

namespace
{

class DriverBackendTest : public zt::test::SimFixture
{
protected:
    static std::vector<std::uint8_t> bytesOf (const IMessage& m) { return { m.data(), m.data() + m.size() }; }
};

} // namespace

TEST_F (DriverBackendTest, RefreshFollowsPlugAndUnplug)
{
    DeviceFilter filter (UsbIds::tandem6);
    DeviceList devices;
    std::vector<VarselDeviceID> added, removed;

    EXPECT_TRUE (VarselDevice::refreshDevices (filter, devices, added, removed));
    EXPECT_TRUE (devices.empty() && added.empty() && removed.empty());

    const auto first = ctl::plugNew (zsim::Model::tandem6, { 2, 2, 4 });
    ASSERT_TRUE (VarselDevice::refreshDevices (filter, devices, added, removed));
    ASSERT_EQ (added.size(), 1u);
    EXPECT_EQ (added[0].instance, first);
    ASSERT_EQ (devices.size(), 1u);
    ASSERT_NE (dynamic_cast<Tandem6::Tandem6Device*> (devices.front().get()), nullptr);
    EXPECT_EQ (devices.front()->getDeviceInfo()->serialNumber, first);
    const auto* kept = devices.front().get();

    // Nothing changed: the same object, still open.
    EXPECT_TRUE (VarselDevice::refreshDevices (filter, devices, added, removed));
    EXPECT_TRUE (added.empty() && removed.empty());
    EXPECT_EQ (devices.front().get(), kept);
    EXPECT_TRUE (devices.front()->getDeviceInfo().has_value());

    const auto second = ctl::plugNew (zsim::Model::tandem6, { 2, 2, 4 });
    ASSERT_TRUE (VarselDevice::refreshDevices (filter, devices, added, removed));
    ASSERT_EQ (added.size(), 1u);
    EXPECT_EQ (added[0].instance, second);
    ASSERT_EQ (devices.size(), 2u);
    EXPECT_EQ (devices.front()->getDeviceInfo()->serialNumber, first);
    EXPECT_EQ (devices.back()->getDeviceInfo()->serialNumber, second);

    ctl::unplug (first);
    ASSERT_TRUE (VarselDevice::refreshDevices (filter, devices, added, removed));
    ASSERT_EQ (removed.size(), 1u);
    EXPECT_EQ (devices.size(), 1u);
    EXPECT_EQ (devices.front()->getDeviceInfo()->serialNumber, second);
}

TEST_F (DriverBackendTest, FactoryMakesTheModelClassOfEachProduct)
{
    ctl::plugNew (zsim::Model::tandem6, { 2, 2, 4 });
    const auto mobile = ctl::plugNew (zsim::Model::tandem6, { 2, 2, 4 });
    ctl::setMobileStreamingMode (mobile, true);
    ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
    ctl::plugOther (zsim::varselVendorId, 7);
    ctl::plugOther (0x1234, 5);

    auto devices = VarselDevice::createDevices (UsbIds::anyProduct);
    ASSERT_EQ (devices.size(), 4u);
    auto it = devices.begin();
    EXPECT_NE (dynamic_cast<Tandem6::Tandem6Device*> ((it++)->get()), nullptr);
    EXPECT_NE (dynamic_cast<Tandem6::Tandem6MobileDevice*> ((it++)->get()), nullptr);
    EXPECT_NE (dynamic_cast<Tandem2::Tandem2Device*> ((it++)->get()), nullptr);
    auto& other = *it;
    EXPECT_EQ (typeid (*other), typeid (VarselDevice));
    EXPECT_EQ (other->getId().productId, 7);

    for (auto& d : devices)
        EXPECT_EQ (d->open (true), 1);
    // The application-mode opens read the firmware version the unit reports.
    EXPECT_EQ (devices.front()->getDeviceInfo()->firmwareMajor, 2);
    EXPECT_EQ (devices.front()->getDeviceInfo()->firmwarePatch, 4);
    EXPECT_EQ ((++devices.begin())->get()->getDeviceInfo()->serialNumber, mobile);
    EXPECT_EQ ((++ ++devices.begin())->get()->getDeviceInfo()->firmwareMinor, 4);
}

TEST_F (DriverBackendTest, PresentScanReadsUpperCaseInstancesOfTheFilteredVendor)
{
    const auto t2 = ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 }, "t2lower01");
    ctl::plugOther (0x1234, 5);
    const auto present = VarselDevice::enumerate (UsbIds::anyProduct);
    ASSERT_EQ (present.size(), 1u);
    EXPECT_EQ (present.front().instance, "T2LOWER01");
    EXPECT_EQ (present.front().productId, 4);
    // The driver keeps the serial as the unit reports it; the match ignores the case.
    const auto listed = VarselDevice::createDevices (UsbIds::tandem2);
    ASSERT_EQ (listed.size(), 1u);
    EXPECT_EQ (listed.front()->getId().instance, t2);
    EXPECT_TRUE (VarselDevice::createDevices ({}).empty());
}

TEST_F (DriverBackendTest, EveryRecordReadsAndWritesThroughTheDriver)
{
    const auto serial = ctl::plugNew (zsim::Model::tandem6, { 2, 2, 4 });
    auto device = std::dynamic_pointer_cast<Tandem6::Tandem6Device> (openSingle (UsbIds::tandem6));
    ASSERT_NE (device, nullptr);

    // What open read equals what the unit holds.
    EXPECT_EQ (bytesOf (device->settings().device), *ctl::recordBytes (serial, zsim::t6::settingsId));
    EXPECT_EQ (bytesOf (device->mixer().device), *ctl::recordBytes (serial, zsim::t6::mixerId));
    EXPECT_EQ (bytesOf (device->dspTweaking().device), *ctl::recordBytes (serial, zsim::t6::dspId));

    // A user edit of each read-write record reaches the unit.
    device->settings().desired->gen.in_volumes[1] = 12 * 256;
    device->mixer().desired->in12_mapping = 4;
    device->dspTweaking().desired.data()[182 + 9 * 3 + 1] = 0x80;
    ctl::setSignal (serial, 0, -30.0);
    device->readLevels();
    device->sync (true);
    EXPECT_EQ (zsim::getI16 (*ctl::recordBytes (serial, zsim::t6::settingsId), zsim::t6::settingsInVolume + 2), 12 * 256);
    EXPECT_EQ ((*ctl::recordBytes (serial, zsim::t6::mixerId))[67], 4);
    EXPECT_EQ ((*ctl::recordBytes (serial, zsim::t6::dspId))[182 + 9 * 3 + 1], 0x80);
    // The meters follow the signal: input 1 at -30 dBFS with no channel gain.
    EXPECT_EQ (int64_t (device->levels()->in[0]), -30 * 256);
    EXPECT_EQ (device->status()->autosetup_status[0], 0);
    EXPECT_EQ (device->version()->fw_minor, 2);

    // A hardware-side edit arrives with the next full sync.
    ctl::editRecord (serial, zsim::t6::settingsId, zsim::t6::settingsOutVolume, { 0x00, 0xF6 });
    device->sync (true);
    EXPECT_EQ (int64_t (device->settings().device->gen.out_volumes[0]), -10 * 256);

    // The event record starts a gain calibration, which finishes after a few status reads.
    device->dspEvent()->calibration[0] = 1;
    for (int i = 0; i < 4; ++i)
        device->sync (true);
    EXPECT_EQ (device->status()->autosetup_status[0], 1);
    EXPECT_EQ (int64_t (device->settings().device->gen.in_volumes[0]), 18 * 256);
}

TEST_F (DriverBackendTest, StatusAndMetersFollowTheHardware)
{
    const auto serial = ctl::plugNew (zsim::Model::tandem6, { 2, 2, 4 });
    auto device = std::dynamic_pointer_cast<Tandem6::Tandem6Device> (openSingle (UsbIds::tandem6));
    ASSERT_NE (device, nullptr);
    ctl::setAuxConnected (serial, true);
    ctl::setMobileStatus (serial, 1);
    ctl::setSignal (serial, 0, -6.0);
    ctl::editRecord (serial, zsim::t6::settingsId, zsim::t6::settingsInVolume, { 0x00, 0x0C }); // +12 dB
    device->sync (true);
    EXPECT_GT (device->status()->aux_in_connected, 0);
    EXPECT_EQ (device->status()->mobile_status, 1);

    // Input 1 overdriven: the meter stops at 0 dB and the clip word moves with every reading.
    device->readLevels();
    device->readLevels();
    EXPECT_EQ (int64_t (device->levels()->in[0]), 0);
    EXPECT_NE (int64_t (device->levels()->clip[0]), int64_t (device->previousLevels()->clip[0]));
    EXPECT_EQ (int64_t (device->levels()->clip[1]), int64_t (device->previousLevels()->clip[1]));

    // Processor meters see their own inputs: no meter sits at full scale without a signal.
    const auto& levels = device->levels();
    EXPECT_EQ (int64_t (levels->expander[0].in), 0);
    EXPECT_EQ (int64_t (levels->ducker[0].in), -30 * 256); // the aux input
    EXPECT_EQ (int64_t (levels->ducker[2].in), -128 * 256); // silent playback
    EXPECT_EQ (int64_t (levels->mixA_maximizer.in), 0);
    EXPECT_EQ (int64_t (levels->loopback1.left), 0);
    ctl::setSignals (serial, -90.0, -90.0);
    device->readLevels();
    EXPECT_LT (int64_t (device->levels()->loopback3.right), -60 * 256);
    EXPECT_LT (int64_t (device->levels()->mixB_maximizer.in), -60 * 256);
}

TEST_F (DriverBackendTest, CalibrationWithoutSignalReportsNoSignal)
{
    const auto serial = ctl::plugNew (zsim::Model::tandem6, { 2, 2, 4 });
    ctl::setSignal (serial, 1, -90.0);
    auto device = std::dynamic_pointer_cast<Tandem6::Tandem6Device> (openSingle (UsbIds::tandem6));
    ASSERT_NE (device, nullptr);
    device->dspEvent()->calibration[1] = 2;
    for (int i = 0; i < 4; ++i)
        device->sync (true);
    EXPECT_EQ (device->status()->autosetup_status[1], 241);
}

TEST_F (DriverBackendTest, TwoChannelRecordsAndTriggers)
{
    const auto serial = ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
    auto device = std::dynamic_pointer_cast<Tandem2::Tandem2Device> (openSingle (UsbIds::tandem2));
    ASSERT_NE (device, nullptr);
    EXPECT_EQ (bytesOf (device->settings().device), *ctl::recordBytes (serial, zsim::t2::settingsId));

    device->settings().desired->mic.phantom_enabled = 1;
    device->sync (true);
    EXPECT_EQ ((*ctl::recordBytes (serial, zsim::t2::settingsId))[5], 1);

    // The custom button shows as a changed event counter.
    ctl::pressButton (serial);
    device->sync (true);
    EXPECT_NE (device->status()->custom_button_events, device->previousStatus()->custom_button_events);

    // Auto-gain: progress rises to 100 with a result, the gain is set.
    ctl::setSignal (serial, 0, -40.0);
    device->triggers()->command = 1;
    device->sync (true);
    // The sync reads the status before it sends the command.
    device->sync (true);
    EXPECT_EQ (device->status()->autosetup.active, 1);
    for (int i = 0; i < 4 && device->status()->autosetup.progress < 100; ++i)
        device->sync (true);
    EXPECT_EQ (device->status()->autosetup.progress, 100);
    EXPECT_EQ (device->status()->autosetup.flags & 0x60, 0x20);
    device->sync (true);
    EXPECT_EQ (int64_t (device->settings().device->mic.gain), 28 * 256);

    device->triggers()->command = 5;
    device->sync (true);
    device->sync (true);
    EXPECT_EQ (device->status()->autosetup.active, 0);
}

TEST_F (DriverBackendTest, TwoChannelResetCommandsRestoreTheUnitsDefaults)
{
    struct Case
    {
        std::uint16_t command;
        std::size_t offset; // settings byte the hardware changed
        bool restored;
    };
    const Case cases[] = {
        { 259, zsim::t2::ledColours + 4, true },  // LED colours
        { 262, zsim::t2::micPreampStyle, true },  // factory reset
        { 259, zsim::t2::micPreampStyle, false }, // LED reset leaves the rest
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.command);
        ctl::clearBus();
        const auto serial = ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
        const auto factory = (*ctl::recordBytes (serial, zsim::t2::settingsId))[c.offset];
        ctl::editRecord (serial, zsim::t2::settingsId, static_cast<std::uint16_t> (c.offset), { std::uint8_t (factory + 1) });
        auto device = std::dynamic_pointer_cast<Tandem2::Tandem2Device> (openSingle (UsbIds::tandem2));
        ASSERT_NE (device, nullptr);
        device->triggers()->command = c.command;
        device->sync (true);
        device->sync (true);
        EXPECT_EQ (device->settings().device.data()[c.offset] == factory, c.restored);
    }
}

TEST_F (DriverBackendTest, TwoChannelFirmwareAboveMinorTenUsesAudioClassOneRequests)
{
    struct Case
    {
        std::uint8_t minor;
        std::uint32_t get;
        std::uint32_t set;
    };
    for (const Case c : { Case { 10, 0x03, 0x03 }, Case { 11, 0x85, 0x05 } })
    {
        SCOPED_TRACE (int (c.minor));
        ctl::clearBus();
        ctl::plugNew (zsim::Model::tandem2, { 1, c.minor, 0 });
        auto device = std::dynamic_pointer_cast<Tandem2::Tandem2Device> (openSingle (UsbIds::tandem2));
        ASSERT_NE (device, nullptr);
        EXPECT_EQ (device->getDeviceInfo()->apiVersion, 1);
        device->settings().desired->mic.mute = 1;
        device->sync (true);
        const auto log = ctl::requestLog();
        EXPECT_EQ (log.lastGetRequest, c.get);
        EXPECT_EQ (log.lastSetRequest, c.set);
        EXPECT_EQ (device->settings().device->mic.mute, 1);
    }
}

TEST_F (DriverBackendTest, SampleRateIsPerDeviceAndBufferSizeDriverWide)
{
    const auto a = ctl::plugNew (zsim::Model::tandem6, { 2, 2, 4 });
    const auto b = ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
    auto devices = VarselDevice::createDevices (UsbIds::anyProduct);
    ASSERT_EQ (devices.size(), 2u);
    for (auto& d : devices)
        d->open (false);
    auto& six = *devices.front();
    auto& two = *devices.back();

    EXPECT_EQ (six.setSampleRate (96000), 4);
    EXPECT_EQ (six.setSampleRate (12345), -1);
    std::uint32_t rate = 0;
    EXPECT_EQ (six.getSampleRate (rate), 4);
    EXPECT_EQ (rate, 96000u);
    EXPECT_EQ (two.getSampleRate (rate), 4);
    EXPECT_EQ (rate, 48000u);
    EXPECT_EQ (ctl::unit (a)->sampleRate, 96000u);
    EXPECT_EQ (ctl::unit (b)->sampleRate, 48000u);

    EXPECT_TRUE (two.setBufferSize (512));
    EXPECT_FALSE (two.setBufferSize (100));
    std::uint32_t size = 0;
    EXPECT_TRUE (six.getBufferSize (size));
    EXPECT_EQ (size, 512u);
    EXPECT_EQ (ctl::asioBufferSize(), 512u);
}

TEST_F (DriverBackendTest, TransferFaultsEndInTheBackendException)
{
    const auto serial = ctl::plugNew (zsim::Model::tandem6, { 2, 2, 4 });
    auto device = std::dynamic_pointer_cast<Tandem6::Tandem6Device> (openSingle (UsbIds::tandem6));
    ASSERT_NE (device, nullptr);
    struct Case
    {
        ctl::TransferFault fault;
        const char* readText;
    };
    for (const auto& c : { Case { ctl::TransferFault::fail, "ORBELLE: MEM GET failed" },
                           Case { ctl::TransferFault::zeroBytes, "ORBELLE: MEM GET failed" },
                           Case { ctl::TransferFault::shortTransfer, "ORBELLE: MEM GET failed" } })
    {
        ctl::failTransfers (c.fault, 1, serial);
        EXPECT_EQ (VSL::testing::thrownText<Exceptions::USBBackendException> ([&] { device->readLevels(); }), c.readText);
    }
    // A failed write keeps the edit for the next sync.
    device->settings().desired->gen.phantom_power[0] = 1;
    ctl::failTransfers (ctl::TransferFault::fail, 1, serial);
    std::size_t failures = 0;
    for (int i = 0; i < 8 && (*ctl::recordBytes (serial, zsim::t6::settingsId))[36] != 1; ++i)
    {
        try
        {
            device->sync (true);
        }
        catch (const Exceptions::USBBackendException&)
        {
            ++failures;
        }
    }
    EXPECT_EQ (failures, 1u);
    EXPECT_EQ ((*ctl::recordBytes (serial, zsim::t6::settingsId))[36], 1);

    // The unit gone from the bus: every transfer fails.
    ctl::unplug (serial);
    EXPECT_THROW (device->sync (true), Exceptions::USBBackendException);
}

TEST_F (DriverBackendTest, OpenFailuresEmptyTheListAndAreLogged)
{
    ctl::plugNew (zsim::Model::tandem6, { 2, 2, 4 });
    // The driver enumeration gets through; the device's own open does not.
    ctl::failOpens (1, {}, 1);
    zt::test::LogCapture log;
    DeviceFilter filter (UsbIds::tandem6);
    DeviceList devices;
    std::vector<VarselDeviceID> added, removed;
    EXPECT_FALSE (VarselDevice::refreshDevices (filter, devices, added, removed));
    EXPECT_TRUE (devices.empty());
    EXPECT_EQ (added.size(), 1u);
    EXPECT_NE (log.text().find ("info OpenDeviceByIndex failed with: Code: 0xee000001, The operation was not successful."),
               std::string::npos);
    EXPECT_NE (log.text().find ("error Error when opening a device: ORBELLE: Failed to open the device."), std::string::npos);
}

TEST_F (DriverBackendTest, DfuModeUnitRefusesOpenUnlessAllowed)
{
    const auto serial = ctl::plugNew (zsim::Model::tandem6, { 2, 2, 4 });
    ctl::setDfuMode (serial, true);
    DeviceFilter filter (UsbIds::tandem6);
    filter.allowDfu = false;
    DeviceList devices;
    std::vector<VarselDeviceID> added, removed;
    EXPECT_FALSE (VarselDevice::refreshDevices (filter, devices, added, removed));

    filter.allowDfu = true;
    ASSERT_TRUE (VarselDevice::refreshDevices (filter, devices, added, removed));
    ASSERT_EQ (devices.size(), 1u);
    EXPECT_EQ (devices.front()->getId().productId, 0x0B);
    EXPECT_TRUE (devices.front()->getBackend()->isInDfuMode());
    // The boot loader's revision word, split the six-channel way.
    const auto info = devices.front()->getDeviceInfo();
    EXPECT_EQ (info->firmwareMajor, 2);
    EXPECT_EQ (info->firmwareMinor, 2);
    EXPECT_EQ (info->firmwarePatch, 4);

    // Into DFU mode again sends nothing; out of it restarts the unit in application mode.
    auto* backend = devices.front()->getBackend();
    EXPECT_FALSE (backend->resetIntoDfu (true));
    EXPECT_TRUE (backend->resetIntoDfu (false));
    EXPECT_EQ (ctl::unit (serial)->productId, 5);
    EXPECT_THROW (backend->isInDfuMode(), Exceptions::USBBackendException);
}

TEST_F (DriverBackendTest, OpenSkipsAnIndexThatFailsAndLogsIt)
{
    const auto first = ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
    const auto second = ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
    VarselDeviceOrbelleWinBackend backend;
    backend.enumerate (UsbIds::anyProduct);
    ctl::failOpens (1, first);
    zt::test::LogCapture log;
    ASSERT_EQ (backend.open ({ zsim::varselVendorId, 4, second }), 1);
    EXPECT_EQ (backend.getDeviceInfo()->serialNumber, second);
    const auto text = log.text();
    EXPECT_NE (text.find ("OpenDeviceByIndex failed with: Code: 0xee000001"), std::string::npos);
    EXPECT_EQ (text.find ("OpenDeviceByIndex", text.find ("OpenDeviceByIndex") + 1), std::string::npos);
}

TEST_F (DriverBackendTest, ConfigurationDescriptorWalkStaysInsideBufferAndLength)
{
    const auto serial = ctl::plugNew (zsim::Model::tandem6, { 2, 2, 4 });
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::uint32_t reportedLength;
        std::uint8_t dfuInterface;
        bool throws;
    };
    std::vector<std::uint8_t> huge (1024, 0);
    huge[0] = 255; // runs on beyond the reported length
    huge[1] = 2;
    std::vector<std::uint8_t> longDfu (1024, 0);
    for (std::size_t pos = 0; pos + 9 <= 1024; pos += 9)
        longDfu[pos] = 9;
    const Case cases[] = {
        { "no DFU interface", { 9, 2, 18, 0, 1, 1, 0, 0x80, 50, 9, 4, 0, 0, 0, 1, 1, 0, 0 }, 18, 4, false },
        { "DFU interface 2", { 9, 4, 2, 0, 0, 0xFE, 0x01, 1, 0 }, 9, 2, false },
        { "zero-length descriptor ends the walk", { 9, 2, 27, 0, 1, 1, 0, 0x80, 50, 0, 0x24, 1, 0, 0, 0, 0, 0, 0, 9, 4, 3, 0, 0, 0xFE, 1, 0, 0 }, 27, 4, false },
        { "zero-length DFU interface is still read", { 9, 2, 18, 0, 1, 1, 0, 0x80, 50, 0, 4, 3, 0, 0, 0xFE, 1, 0, 0 }, 18, 3, false },
        { "length beyond the buffer", longDfu, 60000, 4, false },
        { "descriptor beyond the length", huge, 20, 4, false },
        { "interface cut short", { 9, 2, 14, 0, 1, 1, 0, 0x80, 50, 9, 4, 3, 0, 0 }, 14, 4, false },
        { "too short", { 9 }, 1, 4, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ctl::overrideConfigDescriptor (serial, c.bytes, c.reportedLength);
        VarselDeviceOrbelleWinBackend backend;
        backend.enumerate (UsbIds::anyProduct);
        if (c.throws)
        {
            EXPECT_THROW (backend.open ({ zsim::varselVendorId, 5, serial }), Exceptions::USBBackendException);
            continue;
        }
        ASSERT_EQ (backend.open ({ zsim::varselVendorId, 5, serial }), 1);
        EXPECT_EQ (backend.dfuInterface, c.dfuInterface);
    }
}

TEST_F (DriverBackendTest, OpenMatchesSerialPrefixOnlyWhenUnambiguous)
{
    ctl::plugNew (zsim::Model::tandem6, { 2, 2, 4 }, "ABC123");
    ctl::plugNew (zsim::Model::tandem6, { 2, 2, 4 }, "ABC1234");
    ctl::plugNew (zsim::Model::tandem6, { 2, 2, 4 }, "XYZ99");
    VarselDeviceOrbelleWinBackend backend;
    backend.enumerate (UsbIds::anyProduct);
    struct Case
    {
        const char* instance;
        const char* serial; // null: no device opens
    };
    for (const auto& c : { Case { "abc123", "ABC123" }, Case { "ABC1234", "ABC1234" }, Case { "XYZ", "XYZ99" }, Case { "ABC", nullptr },
                           Case { "QQQ", nullptr } })
    {
        SCOPED_TRACE (c.instance);
        if (c.serial == nullptr)
        {
            EXPECT_THROW (backend.open ({ zsim::varselVendorId, 5, c.instance }), Exceptions::USBBackendException);
            continue;
        }
        ASSERT_EQ (backend.open ({ zsim::varselVendorId, 5, c.instance }), 1);
        EXPECT_EQ (backend.getDeviceInfo()->serialNumber, c.serial);
    }
    backend.close();
    EXPECT_EQ (ctl::requestLog().openHandles, 0u);
}

TEST_F (DriverBackendTest, EnumerationFailureThrows)
{
    ctl::failEnumeration (1);
    EXPECT_EQ (VSL::testing::thrownText<Exceptions::USBBackendException> (
        [] { VarselDevice::createDevices (UsbIds::anyProduct); }), "ORBELLE: Enumeration failed.");
}

TEST_F (DriverBackendTest, StreamingModeSwitchBringsTheUnitBackUnderTheOtherProduct)
{
    const auto serial = ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
    auto device = std::dynamic_pointer_cast<Tandem2::Tandem2Device> (openSingle (UsbIds::tandem2));
    ASSERT_NE (device, nullptr);
    EXPECT_EQ (device->getDeviceMode(), 0);
    device->setDeviceMode (1);
    EXPECT_EQ (ctl::unit (serial)->productId, 2);
    // The old connection is gone; a fresh enumeration finds the unit in its new mode.
    EXPECT_THROW (device->sync (true), Exceptions::USBBackendException);
    auto again = std::dynamic_pointer_cast<Tandem2::Tandem2Device> (openSingle (UsbIds::tandem2));
    ASSERT_NE (again, nullptr);
    EXPECT_EQ (again->getDeviceMode(), 1);
    EXPECT_EQ (again->getDeviceInfo()->serialNumber, serial);
}

TEST_F (DriverBackendTest, ExactSerialEndsTheSearchAndAmbiguousPrefixFindsNothing)
{
    ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 }, "ABC");
    ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 }, "ABC1");
    VarselDeviceOrbelleWinBackend backend;
    backend.enumerate (UsbIds::anyProduct);
    {
        // The unit behind the exact serial comes first: the next index is never opened.
        ctl::failOpens (-1, "ABC1");
        zt::test::LogCapture log;
        ASSERT_EQ (backend.open ({ zsim::varselVendorId, 4, "abc" }), 1);
        EXPECT_EQ (backend.getDeviceInfo()->serialNumber, "ABC");
        EXPECT_EQ (log.text().find ("OpenDeviceByIndex"), std::string::npos);
        backend.close();
        ctl::clearFaults();
    }
    struct Case
    {
        const char* instance;
        int32_t index;
    };
    for (const auto& c : { Case { "abc", 0 }, Case { "ABC1", 1 }, Case { "AB", -1 }, Case { "ABC12", -1 }, Case { "XYZ", -1 } })
    {
        SCOPED_TRACE (c.instance);
        uint32_t usbMode = 0;
        EXPECT_EQ (backend.findDeviceIndex ({ zsim::varselVendorId, 4, c.instance }, UsbIds::tandem2, usbMode), c.index);
    }
    EXPECT_EQ (ctl::requestLog().openHandles, 0u);
}

TEST_F (DriverBackendTest, RefreshKeepsEachDeviceOnItsOwnSerial)
{
    ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 }, "ABC1");
    ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 }, "ABC");
    DeviceFilter filter (UsbIds::tandem2);
    DeviceList devices;
    std::vector<VarselDeviceID> added, removed;
    ASSERT_TRUE (VarselDevice::refreshDevices (filter, devices, added, removed));
    ASSERT_EQ (devices.size(), 2u);

    // The serial that remains begins the one that left; the device of the one that left goes.
    ctl::unplug ("ABC1");
    ASSERT_TRUE (VarselDevice::refreshDevices (filter, devices, added, removed));
    ASSERT_EQ (removed.size(), 1u);
    EXPECT_EQ (removed[0].instance, "ABC1");
    EXPECT_TRUE (added.empty());
    ASSERT_EQ (devices.size(), 1u);
    EXPECT_EQ (devices.front()->getDeviceInfo()->serialNumber, "ABC");

    // Two six-channel units whose kept serial parts are equal cannot be told apart: no open.
    ctl::clearBus();
    ctl::plugNew (zsim::Model::tandem6, { 2, 2, 4 }, "UNIT0001AAAA");
    ctl::plugNew (zsim::Model::tandem6, { 2, 2, 4 }, "UNIT0001BBBB");
    DeviceFilter sixChannel (UsbIds::tandem6);
    devices.clear();
    zt::test::LogCapture log;
    EXPECT_FALSE (VarselDevice::refreshDevices (sixChannel, devices, added, removed));
    EXPECT_TRUE (devices.empty());
    EXPECT_NE (log.text().find ("Error when opening a device: ORBELLE: Failed to open the device."), std::string::npos);
}
