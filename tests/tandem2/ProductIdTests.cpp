// A unit that answers in application mode under a product of the model's list that is
// neither of its two modes still gets its screen.

#include "controls/TestSupport.h"

#include <support/InMemoryBackend.h>
#include <device/Tandem2Device.h>
#include <device/UsbIdLists.h>
#include <tandem2/Tandem2Component.h>

namespace
{

class Tandem2ProductIdTest : public zt::test::GuiTest
{
};

TEST_F (Tandem2ProductIdTest, ProductOutsideTheTwoModesCountsAsTheNormalMode)
{
    varsel::settings::setValue ({ varsel::settings::generalSection }, "onboardingDidNotRunYet", false);
    auto backend = std::make_unique<VSL::testing::InMemoryBackend>();
    backend->info->productId = 0x000A;
    backend->info->firmwareMajor = 1;
    backend->info->firmwareMinor = 4;
    backend->info->firmwarePatch = 0;
    backend->info->inDfu = false;
    VSL::Tandem2::Tandem2Device device (VSL::VarselDeviceID { 0x5A17, 0x000A, "T2" }, VSL::UsbIds::tandem2, std::move (backend));
    device.open (false);
    ASSERT_THROW (device.getDeviceMode(), std::runtime_error);

    std::unique_ptr<varsel::component::tandem2::Tandem2Component> screen;
    ASSERT_NO_THROW (screen = std::make_unique<varsel::component::tandem2::Tandem2Component> (&device, true));
    EXPECT_EQ (screen->deviceMode, 0);
    EXPECT_EQ (screen->firmwareVersion, "1.4.0");
    screen.reset();
}

} // namespace
