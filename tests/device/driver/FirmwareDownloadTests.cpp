#include "SimFixture.h"
#include "../support/FirmwareImages.h"

#include "device/Exceptions.h"
#include "device/Tandem2Device.h"
#include "device/Tandem6Device.h"
#include "device/UsbIdLists.h"
#include "device/VarselDeviceFWHolder.h"
#include "device/driver/VarselDeviceFactory.h"
#include "device/driver/VarselDeviceOrbelleWinBackend.h"

#include <algorithm>

namespace ctl = zsim::control;
using namespace VSL;
using namespace std::chrono_literals;

namespace
{

// Moves time on without blocking and notes the progress shown at each poll of a download.
class ProgressClock : public ManualClock
{
public:
    explicit ProgressClock (const std::atomic<int>& shown) : progress (shown) {}

    void sleepFor (Duration duration) override
    {
        if (duration == VarselDeviceOrbelleWinBackend::dfuPollInterval)
            polled.push_back (progress.load());
        ManualClock::sleepFor (duration);
    }

    std::vector<int> polled;

private:
    const std::atomic<int>& progress;
};

class FirmwareDownloadTest : public zt::test::SimFixture
{
protected:
    std::shared_ptr<VarselDevice> openSingle (const std::vector<UsbId>& ids) { return SimFixture::openSingle (ids, &clock); }

    static VarselDeviceFWHolder firmwareFor (zsim::Model model, std::uint16_t productId, zsim::Firmware fw)
    {
        const auto image = ctl::makeFirmwareImage (model, fw);
        const auto bcd = static_cast<std::uint16_t> (((fw.major / 10) << 12) | ((fw.major % 10) << 8) | (fw.minor << 4) | fw.patch);
        return VarselDeviceFWHolder::fromBytes (VSL::testing::dfuFileFrom (image, bcd, productId, zsim::varselVendorId));
    }

    bool slept (std::chrono::milliseconds d) const { return std::find (clock.sleeps.begin(), clock.sleeps.end(), d) != clock.sleeps.end(); }

    std::atomic<int> progress { -1 };
    ProgressClock clock { progress };
};

} // namespace

TEST_F (FirmwareDownloadTest, SixChannelUpdateResetsIntoDfuAndReturnsWithTheNewVersion)
{
    const auto serial = ctl::plugNew (zsim::Model::tandem6, { 2, 2, 4 });
    auto device = openSingle (UsbIds::tandem6);
    ASSERT_NE (device, nullptr);
    const auto firmware = firmwareFor (zsim::Model::tandem6, 5, { 2, 3, 1 });
    ASSERT_TRUE (device->isFWForMe (firmware));
    EXPECT_TRUE (device->isFirmwareOlderThan (firmware));

    EXPECT_EQ (device->updateFirmware (firmware, progress), 1);
    EXPECT_EQ (progress.load(), 100);
    EXPECT_TRUE (slept (10s));
    EXPECT_TRUE (slept (200ms));
    EXPECT_TRUE (slept (2s));

    const auto unit = ctl::unit (serial);
    EXPECT_FALSE (unit->dfu);
    EXPECT_EQ (unit->firmware, (zsim::Firmware { 2, 3, 1 }));
    auto reopened = openSingle (UsbIds::tandem6);
    ASSERT_NE (reopened, nullptr);
    EXPECT_EQ (reopened->getDeviceInfo()->firmwareMinor, 3);
    EXPECT_EQ (reopened->getDeviceInfo()->firmwarePatch, 1);
}

TEST_F (FirmwareDownloadTest, TwoChannelUpdateDownloadsInApplicationMode)
{
    const auto serial = ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
    auto device = openSingle (UsbIds::tandem2);
    ASSERT_NE (device, nullptr);
    const auto firmware = firmwareFor (zsim::Model::tandem2, 4, { 1, 11, 2 });
    EXPECT_EQ (device->updateFirmware (firmware, progress), 1);
    EXPECT_EQ (progress.load(), 100);
    EXPECT_FALSE (slept (10s));

    auto reopened = std::dynamic_pointer_cast<Tandem2::Tandem2Device> (openSingle (UsbIds::tandem2));
    ASSERT_NE (reopened, nullptr);
    EXPECT_EQ (reopened->getDeviceInfo()->firmwareMinor, 11);
    // From minor 11 on the unit speaks the USB Audio Class 1 memory requests.
    reopened->sync (true);
    EXPECT_EQ (ctl::requestLog().lastGetRequest, 0x85u);
    EXPECT_EQ (ctl::unit (serial)->firmware, (zsim::Firmware { 1, 11, 2 }));
}

TEST_F (FirmwareDownloadTest, DownloadFaultsEndInTheirTexts)
{
    struct Case
    {
        const char* what;
        ctl::DownloadFault fault;
        const char* logged;
        int progress;
    };
    const Case cases[] = {
        { "failed", ctl::DownloadFault::fail, "Firmware download failed with 0x1f", 100 },
        { "never ends", ctl::DownloadFault::neverEnds, "did not finish", 50 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ctl::clearBus();
        ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
        ctl::setDownloadFault (c.fault, 0x1F);
        auto device = openSingle (UsbIds::tandem2);
        ASSERT_NE (device, nullptr);
        zt::test::LogCapture log;
        EXPECT_EQ (VSL::testing::thrownText<Exceptions::USBBackendException> (
            [&] { device->updateFirmware (firmwareFor (zsim::Model::tandem2, 4, { 1, 5, 0 }), progress); }),
            "ORBELLE: FW download failed.");
        EXPECT_NE (log.text().find (c.logged), std::string::npos) << log.text();
        EXPECT_EQ (progress.load(), c.progress);
        EXPECT_FALSE (slept (2s));
    }
}

TEST_F (FirmwareDownloadTest, ProgressClimbsWithTheBytesWritten)
{
    ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
    ctl::setDownloadSteps (4);
    auto device = openSingle (UsbIds::tandem2);
    ASSERT_NE (device, nullptr);
    EXPECT_EQ (device->updateFirmware (firmwareFor (zsim::Model::tandem2, 4, { 1, 5, 0 }), progress), 1);
    EXPECT_EQ (clock.polled, (std::vector<int> { 25, 50, 75 }));
    EXPECT_EQ (progress.load(), 100);
}

TEST_F (FirmwareDownloadTest, ProgressHoldsWhileTheTotalIsUnknown)
{
    ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
    ctl::setDownloadSteps (4);
    ctl::setDownloadFault (ctl::DownloadFault::zeroTotal);
    auto device = openSingle (UsbIds::tandem2);
    ASSERT_NE (device, nullptr);
    EXPECT_EQ (device->updateFirmware (firmwareFor (zsim::Model::tandem2, 4, { 1, 5, 0 }), progress), 1);
    EXPECT_EQ (clock.polled, (std::vector<int> { 0, 0, 0 }));
    EXPECT_EQ (progress.load(), 100);
}

TEST_F (FirmwareDownloadTest, ImageTheUnitRejectsFailsTheDownload)
{
    ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
    auto device = openSingle (UsbIds::tandem2);
    ASSERT_NE (device, nullptr);
    // A six-channel image offered to a two-channel unit.
    EXPECT_THROW (device->updateFirmware (firmwareFor (zsim::Model::tandem6, 4, { 2, 5, 0 }), progress), Exceptions::USBBackendException);
}

TEST_F (FirmwareDownloadTest, UnitGoneBeforeTheDownloadIsNotFound)
{
    const auto serial = ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
    auto device = openSingle (UsbIds::tandem2);
    ASSERT_NE (device, nullptr);
    ctl::unplug (serial);
    EXPECT_EQ (VSL::testing::thrownText<Exceptions::USBBackendException> (
        [&] { device->updateFirmware (firmwareFor (zsim::Model::tandem2, 4, { 1, 5, 0 }), progress); }),
        "ORBELLE: Failed to find the device.");
    EXPECT_EQ (progress.load(), 0);
}
