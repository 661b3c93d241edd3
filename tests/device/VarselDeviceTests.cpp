#include "support/DeviceOverMemoryTest.h"
#include "support/FirmwareImages.h"
#include "support/InMemoryBackend.h"
#include "support/ThrownText.h"

#include <device/Exceptions.h>
#include <device/Tandem2Records.h>
#include <device/Tandem6Records.h>
#include <device/UsbIdLists.h>
#include <device/VarselDevice.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace VSL;
using VSL::testing::firmwareImage;
using VSL::testing::InMemoryBackend;

namespace
{

using Settings6 = Tandem6::APIv1::Message<Tandem6::APIv1::iface_settings_t>;
using Event6 = Tandem6::APIv1::Message<Tandem6::APIv1::iface_dsp_event_t>;
using Status6 = Tandem6::APIv1::Message<Tandem6::APIv1::iface_status_t>;

class VarselDeviceTest : public VSL::testing::DeviceOverMemoryTest<VarselDevice>
{
protected:
    void SetUp() override { make(UsbIds::tandem6); }

    void make(const std::vector<UsbId>& ids)
    {
        attach(VarselDeviceID { 0x5A17, 5, "T6SERIAL01" }, ids);
    }
};

TEST_F(VarselDeviceTest, OpenReadsApiVersionFromIdentificationRecord)
{
    backend->apiRecord().api_version = 1;
    backend->apiRecord().api_second_byte = 0x42;
    EXPECT_EQ(device->open(false), 1);
    const auto info = device->getDeviceInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->apiVersion, 1);
    EXPECT_EQ(info->apiSecondByte, 0x42);
    EXPECT_EQ(backend->transfers.at(0).wValue, 0x000A);
}

TEST_F(VarselDeviceTest, DfuInterfaceOpensOnlyWhenAllowedAndThenRefusesAppOperations)
{
    backend->info->inDfu = true;
    EXPECT_EQ(VSL::testing::thrownText<Exceptions::USBBackendException>([&] { device->open(false); }), "Device in DFU mode");

    EXPECT_EQ(device->open(true), 1);
    Settings6 settings;
    uint32_t value = 0;
    const std::function<void()> appOperations[] = {
        [&] { device->read(settings); },
        [&] { device->write(settings); },
        [&] { device->sync(true); },
        [&] { device->setSampleRate(48000); },
        [&] { device->getSampleRate(value); },
        [&] { device->setBufferSize(256); },
        [&] { device->getBufferSize(value); },
    };
    for (const auto& op : appOperations)
        EXPECT_EQ(VSL::testing::thrownText<std::runtime_error>(op), "Device must be opened in APP mode.");
    EXPECT_TRUE(backend->transfers.empty());
}

TEST_F(VarselDeviceTest, MissingDeviceInformationFailsTheOpen)
{
    backend->info.reset();
    EXPECT_EQ(VSL::testing::thrownText<Exceptions::USBBackendException>([&] { device->open(true); }),
              "Failed to read device info");
}

TEST_F(VarselDeviceTest, InterfaceWithOtherApiVersionOpensButRefusesModelMessages)
{
    backend->apiRecord().api_version = 2;
    device->open(false);
    Settings6 settings;
    EXPECT_EQ(VSL::testing::thrownText<std::invalid_argument>([&] { device->read(settings); }),
              "Message API version not supported by the device.");
    EXPECT_EQ(VSL::testing::thrownText<std::invalid_argument>([&] { device->write(settings); }),
              "Message API version not supported by the device.");
}

TEST_F(VarselDeviceTest, FailedIdentificationReadStillOpensWithApiVersionZero)
{
    backend->failGets(0x000A);
    EXPECT_EQ(device->open(false), 1);
    EXPECT_EQ(device->getDeviceInfo()->apiVersion, 0);
}

TEST_F(VarselDeviceTest, ChecksComeInOrderModeDirectionVersion)
{
    Event6 event;
    Status6 status;
    EXPECT_EQ(VSL::testing::thrownText<std::runtime_error>([&] { device->read(event); }), "Device must be opened in APP mode.");
    device->open(false);
    EXPECT_EQ(VSL::testing::thrownText<std::invalid_argument>([&] { device->read(event); }), "Message is not readable.");
    EXPECT_EQ(VSL::testing::thrownText<std::invalid_argument>([&] { device->write(status); }), "Message is not writable.");
    // Only the identification record went over the wire.
    EXPECT_EQ(backend->transfers.size(), 1u);
}

TEST_F(VarselDeviceTest, ReadAndWriteReturnTheBytesTransferred)
{
    device->open(false);
    Settings6 settings;
    EXPECT_EQ(device->read(settings), 128);
    EXPECT_EQ(device->write(settings), 128);
}

TEST_F(VarselDeviceTest, FirmwareIsForMeWhenTheListHoldsItsIdsEvenClosed)
{
    struct Case
    {
        const std::vector<UsbId>* list;
        uint16_t vendor, product;
        bool expected;
    };
    const Case cases[] = {
        { &UsbIds::anyProduct, 0x5A17, 0x0999, true },
        { &UsbIds::tandem6, 0x5A17, 0x000B, true },
        { &UsbIds::tandem6, 0x5A17, 0x0004, false },
        { &UsbIds::tandem6, 0x1234, 0x0005, false },
    };
    for (const auto& c : cases)
    {
        make(*c.list);
        const auto fw = firmwareImage(0x0224, c.product, c.vendor);
        EXPECT_EQ(device->isFWForMe(fw), c.expected) << std::hex << c.vendor << ":" << c.product;
    }
}

TEST_F(VarselDeviceTest, FirmwareOlderComparesMajorMinorPatchInTurn)
{
    auto imageOf = [](uint16_t word) { return firmwareImage(word); };
    EXPECT_EQ(VSL::testing::thrownText<std::runtime_error>([&] { device->isFirmwareOlderThan(imageOf(0x0123)); }),
              "Device must be opened first.");

    backend->info->firmwareMajor = 1;
    backend->info->firmwareMinor = 2;
    backend->info->firmwarePatch = 3;
    device->open(false);
    auto image = imageOf(0x0123);
    EXPECT_FALSE(device->isFirmwareOlderThan(image));
    image.minor = 10;
    image.patch = 0;
    EXPECT_TRUE(device->isFirmwareOlderThan(image));
    image = imageOf(0x0122);
    EXPECT_FALSE(device->isFirmwareOlderThan(image));
    image = imageOf(0x0200);
    EXPECT_TRUE(device->isFirmwareOlderThan(image));
}

TEST_F(VarselDeviceTest, CloseOfUnopenedDeviceClosesTheBackEnd)
{
    EXPECT_NO_THROW(device->close());
    EXPECT_EQ(backend->closeCount, 1);
}

TEST_F(VarselDeviceTest, DeviceInformationIsGoneAfterClose)
{
    device->open(false);
    device->close();
    EXPECT_EQ(VSL::testing::thrownText<std::runtime_error>([&] { device->getDeviceInfo(); }), "Device must be opened first.");
}

TEST_F(VarselDeviceTest, BaseUpdateClosesThenDownloadsWithFlagSet)
{
    device->open(false);
    const auto fw = firmwareImage();
    std::atomic<int> progress { -1 };
    EXPECT_EQ(device->updateFirmware(fw, progress), 1);
    EXPECT_EQ(progress.load(), 100);
    ASSERT_EQ(backend->downloads.size(), 1u);
    EXPECT_TRUE(backend->downloads[0].downloadFlag);
    EXPECT_EQ(backend->downloads[0].imageSize, 64u);
    EXPECT_THROW(device->getDeviceInfo(), std::runtime_error);

    auto future = device->updateFirmwareAsync(fw, progress);
    EXPECT_EQ(future.get(), 1);
    EXPECT_EQ(backend->downloads.size(), 2u);
}

} // namespace
