#include "support/DeviceOverMemoryTest.h"
#include "support/FirmwareImages.h"
#include "support/InMemoryBackend.h"
#include "support/ThrownText.h"

#include <device/Exceptions.h>
#include <device/Tandem2Device.h>
#include <device/UsbIdLists.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace VSL;
using namespace VSL::Tandem2;
using namespace VSL::Tandem2::APIv1;
using VSL::testing::firmwareImage;
using VSL::testing::InMemoryBackend;
using VSL::testing::le16At;

namespace
{

constexpr uint16_t settingsWord = 0x0100;
constexpr uint16_t statusWord = 0x0102;
constexpr uint16_t triggersWord = 0x0104;

class Tandem2DeviceTest : public VSL::testing::DeviceOverMemoryTest<Tandem2Device>
{
protected:
    void SetUp() override { make(0x0004, 5); }

    void make(uint16_t product, uint16_t firmwareMinor)
    {
        attach(VarselDeviceID { 0x5A17, product, "T2SERIAL" }, UsbIds::tandem2);
        backend->info->productId = product;
        backend->info->firmwareMajor = 1;
        backend->info->firmwareMinor = firmwareMinor;
    }

    iface_settings_t& hwSettings() { return backend->tandem2<iface_settings_t>(); }
    iface_status_t& hwStatus() { return backend->tandem2<iface_status_t>(); }
};

TEST_F(Tandem2DeviceTest, FirmwareMinorAboveTenSwitchesToAudioClass1AndApiVersion1)
{
    struct Case
    {
        uint16_t minor;
        bool dfu;
        uint8_t reportedApi;
        uint8_t getCode;
        uint16_t expectedApi;
    };
    const Case cases[] = {
        { 10, false, 1, 0x03, 1 },
        { 10, false, 2, 0x03, 2 },
        { 11, false, 2, 0x85, 1 },
        { 15, false, 0, 0x85, 1 },
        { 11, true, 0, 0x85, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "minor " << c.minor << (c.dfu ? " dfu" : ""));
        make(0x0004, c.minor);
        backend->info->inDfu = c.dfu;
        backend->apiRecord().api_version = c.reportedApi;
        backend->apiRecord().api_second_byte = 9;
        if (c.expectedApi == 1)
            device->open(true);
        else
            EXPECT_THROW(device->open(true), std::invalid_argument); // its records are refused
        EXPECT_EQ(device->getDeviceInfo()->apiVersion, c.expectedApi);
        EXPECT_EQ(backend->memGetRequest(), c.getCode);
        if (c.minor > 10)
        {
            EXPECT_EQ(backend->memSetRequest(), 0x05);
            EXPECT_EQ(device->getDeviceInfo()->apiSecondByte, 0);
        }
        if (!c.dfu && c.expectedApi == 1)
        {
            EXPECT_EQ(backend->transfers.back().request, c.getCode);
        }
    }
}

TEST_F(Tandem2DeviceTest, OpenReadsSettingsStatusRateAndBuffer)
{
    hwSettings().mic.gain = 40 * 256;
    hwStatus().mic_level = -3000;
    backend->sampleRateHz = 96000;
    device->open(false);
    EXPECT_EQ(device->settings().device->mic.gain, 40 * 256);
    EXPECT_TRUE(device->settings().desired.sameBytes(device->settings().device));
    EXPECT_EQ(device->status()->mic_level, -3000);
    EXPECT_EQ(device->sampleRate().desired, 96000u);
    EXPECT_EQ(device->bufferSize().desired, 512u);
}

// The settings read before the failure must not go back out as zeros at a later sync.
TEST_F(Tandem2DeviceTest, OpenThatFailsAtTheStatusLeavesNothingToSend)
{
    hwSettings().mic.gain = 40 * 256;
    hwSettings().speaker.volume = -2560;
    backend->failGets(statusWord);
    EXPECT_THROW(device->open(false), Exceptions::USBBackendException);
    backend->clearLog();

    device->sync(true);
    EXPECT_TRUE(backend->setsOf(settingsWord).empty());
    EXPECT_EQ(hwSettings().speaker.volume, -2560);
    EXPECT_EQ(device->settings().desired->mic.gain, 40 * 256);
}

TEST_F(Tandem2DeviceTest, BytesOutsideTheTableAreNeverCopiedFromTheDesiredCopy)
{
    hwSettings().unused71[0] = 0x71;
    openAndForgetTraffic();
    device->settings().desired->unused71[0] = 1;
    device->settings().desired->unused71[56] = 2;
    device->settings().desired->gui_persistent.sample_rate_code = 3;
    device->sync(true);
    const auto bytes = backend->setsOf(settingsWord).at(0).bytes;
    EXPECT_EQ(bytes[70], 3);
    EXPECT_EQ(bytes[71], 0x71);
    EXPECT_EQ(bytes[127], 0);
}

TEST_F(Tandem2DeviceTest, StatusKeepsThePreviousReadingForClipAndButtonEvents)
{
    openAndForgetTraffic();
    hwStatus().mic_clip_count = 7;
    hwStatus().custom_button_events = 3;
    device->sync(true);
    hwStatus().mic_clip_count = 8;
    device->sync(true);
    EXPECT_EQ(device->previousStatus()->mic_clip_count, 7);
    EXPECT_EQ(device->status()->mic_clip_count, 8);
    EXPECT_EQ(device->previousStatus()->custom_button_events, device->status()->custom_button_events);
}

TEST_F(Tandem2DeviceTest, TriggerCommandIsSentExactlyOnce)
{
    openAndForgetTraffic();
    device->sync(true);
    EXPECT_TRUE(backend->setsOf(triggersWord).empty());

    device->triggers()->command = static_cast<uint16_t>(TriggerCommand::EndMeasurement);
    device->sync(true);
    device->sync(true);
    const auto writes = backend->setsOf(triggersWord);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].bytes[0], 5);
    EXPECT_TRUE(device->triggers().isAllZero());
}

TEST_F(Tandem2DeviceTest, FailedTriggerWriteStaysPending)
{
    openAndForgetTraffic();
    device->triggers()->command = static_cast<uint16_t>(TriggerCommand::ResetToFactory);
    backend->failSets(triggersWord);
    EXPECT_THROW(device->sync(true), Exceptions::USBBackendException);
    EXPECT_EQ(device->triggers()->command, 262);
    device->sync(true);
    ASSERT_EQ(backend->setsOf(triggersWord).size(), 1u);
    EXPECT_EQ(le16At(backend->setsOf(triggersWord)[0].bytes, 0), 262);
}

TEST_F(Tandem2DeviceTest, FailedStatusReadKeepsEditsForTheNextSync)
{
    openAndForgetTraffic();
    device->settings().desired->touch.custom_short = 9;
    backend->failGets(statusWord);
    EXPECT_THROW(device->sync(true), Exceptions::USBBackendException);
    device->sync(true);
    ASSERT_EQ(backend->setsOf(settingsWord).size(), 1u);
    EXPECT_EQ(backend->setsOf(settingsWord)[0].bytes[53], 9);
}

TEST_F(Tandem2DeviceTest, DeviceModeFollowsTheProductId)
{
    struct Case
    {
        uint16_t product;
        int mode; // -1: not recognised
    };
    const Case cases[] = { { 0x0004, 0 }, { 0x0002, 1 }, { 0x000A, -1 } };
    for (const auto& c : cases)
    {
        make(c.product, 5);
        device->open(false);
        if (c.mode < 0)
        {
            EXPECT_EQ(VSL::testing::thrownText<std::runtime_error>([&] { device->getDeviceMode(); }),
                      "Device mode not recognized")
                << "product " << c.product;
        }
        else
        {
            EXPECT_EQ(device->getDeviceMode(), c.mode);
        }
    }
    make(0x0004, 5);
    EXPECT_EQ(VSL::testing::thrownText<std::runtime_error>([&] { device->getDeviceMode(); }), "Device must be opened first.");
}

TEST_F(Tandem2DeviceTest, SetDeviceModeSendsTheSwitchAtOnce)
{
    struct Case
    {
        uint16_t product;
        int mode;
        int expectedCommand; // 0: nothing sent
    };
    const Case cases[] = { { 0x0004, 1, 260 }, { 0x0002, 0, 261 }, { 0x0002, 1, 0 }, { 0x0004, 0, 0 } };
    for (const auto& c : cases)
    {
        make(c.product, 5);
        openAndForgetTraffic();
        device->triggers()->command = static_cast<uint16_t>(TriggerCommand::AutoGainBoth);
        device->setDeviceMode(c.mode);
        const auto writes = backend->setsOf(triggersWord);
        if (c.expectedCommand == 0)
        {
            EXPECT_TRUE(writes.empty());
            continue;
        }
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(le16At(writes[0].bytes, 0), c.expectedCommand);
        EXPECT_TRUE(device->triggers().isAllZero());
    }
}

TEST_F(Tandem2DeviceTest, SetDeviceModeRefusesUnknownModes)
{
    openAndForgetTraffic();
    EXPECT_THROW(device->setDeviceMode(2), std::runtime_error);
    EXPECT_TRUE(backend->setsOf(triggersWord).empty());
}

TEST_F(Tandem2DeviceTest, UpdateClosesAndDownloadsWithoutDfuReset)
{
    device->open(false);
    backend->calls.clear();
    const auto fw = firmwareImage(0x0112, 0x0004);
    std::atomic<int> progress { 0 };
    EXPECT_EQ(device->updateFirmware(fw, progress), 1);
    EXPECT_EQ(std::vector<std::string>(backend->calls.begin(), backend->calls.end()),
              (std::vector<std::string> { "close", "downloadFirmware" }));
    ASSERT_EQ(backend->downloads.size(), 1u);
    EXPECT_FALSE(backend->downloads[0].downloadFlag);
    EXPECT_EQ(backend->downloads[0].ids.size(), 3u);

    auto future = device->updateFirmwareAsync(fw, progress);
    EXPECT_EQ(future.get(), 1);
    EXPECT_FALSE(backend->downloads.at(1).downloadFlag);
}

TEST_F(Tandem2DeviceTest, FailedDownloadThrowsThroughTheUpdate)
{
    backend->downloadThrows = true;
    const auto fw = firmwareImage(0x0112, 0x0004);
    std::atomic<int> progress { 0 };
    EXPECT_THROW(device->updateFirmware(fw, progress), Exceptions::USBBackendException);
}

} // namespace
