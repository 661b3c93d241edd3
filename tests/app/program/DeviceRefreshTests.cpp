// Refreshing a model's device list with two units attached: a unit that stays keeps its device
// object (open, with the user's unsent edits) whatever else comes or goes, and one unit that
// cannot be opened does not cost the other its place.
#include "SimFixture.h"

#include "device/Tandem6Device.h"
#include "device/UsbIdLists.h"
#include "device/driver/VarselDeviceFactory.h"

#include <gtest/gtest.h>

namespace ctl = zsim::control;
using namespace VSL;

namespace
{

using DeviceList = std::list<std::shared_ptr<VarselDevice>>;

class DeviceRefreshTest : public zt::test::SimFixture
{
protected:
    bool refresh()
    {
        std::vector<VarselDeviceID> added, removed;
        return VarselDevice::refreshDevices (filter, devices, added, removed);
    }

    std::shared_ptr<VarselDevice> deviceOf (const std::string& serial)
    {
        for (auto& d : devices)
            if (d->getDeviceInfo()->serialNumber == serial)
                return d;
        return nullptr;
    }

    DeviceFilter filter { UsbIds::tandem6 };
    DeviceList devices;
};

} // namespace

TEST_F (DeviceRefreshTest, UnitThatStaysKeepsItsOpenDeviceAndUnsentEditThroughArrivalRemovalAndReplug)
{
    const auto shown = ctl::plugNew (zsim::Model::tandem6, { 2, 3, 0 });
    const auto other = ctl::plugNew (zsim::Model::tandem6, { 2, 3, 0 });
    ASSERT_TRUE (refresh());
    ASSERT_EQ (devices.size(), 2u);
    const auto kept = deviceOf (shown);
    ASSERT_NE (kept, nullptr);
    auto* six = dynamic_cast<Tandem6::Tandem6Device*> (kept.get());
    ASSERT_NE (six, nullptr);
    // An edit the user made that the next sync has not sent yet.
    six->sampleRate().desired = 96000;

    struct Step
    {
        const char* what;
        std::function<void()> act;
        std::size_t units;
    };
    std::string third;
    const Step steps[] = {
        { "the other unit goes", [&] { ctl::unplug (other); }, 1u },
        { "the same unit comes back", [&] { ctl::plug (other); }, 2u },
        { "a third unit arrives", [&] { third = ctl::plugNew (zsim::Model::tandem6, { 2, 3, 0 }); }, 3u },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        step.act();
        EXPECT_TRUE (refresh());
        EXPECT_EQ (devices.size(), step.units);
        EXPECT_EQ (deviceOf (shown), kept);
        EXPECT_TRUE (kept->getDeviceInfo().has_value());
    }
    EXPECT_NE (deviceOf (other), nullptr);
    EXPECT_NE (deviceOf (third), nullptr);

    six->sync (false);
    EXPECT_EQ (ctl::unit (shown)->sampleRate, 96000u);
    EXPECT_EQ (ctl::unit (other)->sampleRate, 48000u);
}

TEST_F (DeviceRefreshTest, UnitThatFailsToOpenLeavesTheWorkingUnitInTheList)
{
    const auto working = ctl::plugNew (zsim::Model::tandem6, { 2, 3, 0 });
    ASSERT_TRUE (refresh());
    const auto kept = deviceOf (working);
    ASSERT_NE (kept, nullptr);

    // The arriving unit's open fails after the enumeration opened it once.
    const auto failing = ctl::plugNew (zsim::Model::tandem6, { 2, 3, 0 });
    ctl::failOpens (1, failing, 1);
    zt::test::LogCapture log;
    EXPECT_FALSE (refresh());
    ASSERT_EQ (devices.size(), 1u);
    EXPECT_EQ (devices.front(), kept);
    EXPECT_TRUE (kept->getDeviceInfo().has_value());
    EXPECT_NE (log.text().find ("Error when opening a device:"), std::string::npos);

    ctl::clearFaults();
    EXPECT_TRUE (refresh());
    EXPECT_EQ (devices.size(), 2u);
}
