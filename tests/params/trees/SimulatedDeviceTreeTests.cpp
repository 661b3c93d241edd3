// Both device trees over units of the simulated driver, reached the way the program reaches
// them: registry stand-in, loaded driver library, driver back-end, device factory.

#include "TreeCheck.h"

#include <device/Tandem2Device.h>
#include <device/Tandem6Device.h>
#include <device/UsbIdLists.h>
#include <device/driver/VarselDeviceFactory.h>
#include <params/trees/Tandem2DeviceTree.h>
#include <params/trees/Tandem6DeviceTree.h>
#include <zelmar_sim/SimControl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{

using treecheck::findProperty;
namespace fs = std::filesystem;

// A little-endian signed 16-bit field of a record as the unit stores it.
int i16At (const std::vector<std::uint8_t>& record, int offset)
{
    return static_cast<std::int16_t> (record.at (static_cast<std::size_t> (offset)) | record.at (static_cast<std::size_t> (offset) + 1) << 8);
}

class SimulatedDeviceTreeTest : public ::testing::Test
{
protected:
    // A bus of our own, and the registry stand-in's default: the simulated library of this build.
    static void SetUpTestSuite()
    {
        std::string pattern = (fs::temp_directory_path() / "zt-trees-XXXXXX").string();
        if (::mkdtemp (pattern.data()) == nullptr)
            throw std::runtime_error ("cannot create a temporary folder from " + pattern);
        folder = pattern;
        ::setenv ("ZT_SIM_STATE", (folder / "bus").c_str(), 1);
        ::setenv ("ZT_REGISTRY_FILE", (folder / "no-registry").c_str(), 1);
    }

    static void TearDownTestSuite()
    {
        std::error_code ignored;
        fs::remove_all (folder, ignored);
    }

    void SetUp() override
    {
        zsim::control::clearFaults();
        zsim::control::clearBus();
        zsim::control::setMeasurementSteps (1);
    }

    // The first device of a model, made and opened through the device factory.
    template <typename Device>
    std::shared_ptr<Device> openFirst (const std::vector<VSL::UsbId>& ids)
    {
        auto devices = VSL::VarselDevice::createDevices (ids);
        if (devices.empty())
            return nullptr;
        auto device = std::dynamic_pointer_cast<Device> (devices.front());
        if (device != nullptr)
            device->open (false);
        return device;
    }

    static void set (varsel::tree::Group& root, const char* path, const juce::var& v)
    {
        auto* property = findProperty (root, path);
        ASSERT_NE (property, nullptr) << path;
        property->getValueObject().setValue (v);
    }

    static juce::var shown (varsel::tree::Group& root, const char* path)
    {
        auto* property = findProperty (root, path);
        return property != nullptr ? property->getValueObject().getValue() : juce::var();
    }

    inline static fs::path folder;
};

TEST_F (SimulatedDeviceTreeTest, SixChannelEditsReachTheUnitAndComeBackThroughTheTree)
{
    const auto serial = zsim::control::plugNew (zsim::Model::tandem6, { 2, 2, 4 });
    auto device = openFirst<VSL::Tandem6::Tandem6Device> (VSL::UsbIds::tandem6);
    ASSERT_NE (device, nullptr);
    device->sync (true);
    auto root = varsel::component::tandem6::buildDeviceTree (*device);
    root->pull();

    set (*root, "Main/Input1/Volume", -6.5);
    set (*root, "Main/Input2/PhantomPower", true);
    set (*root, "Main/Out12/Ducker/GainReduction", 12.0);
    set (*root, "Main/MobileIn/Ducker/GainReduction", 12.0);
    set (*root, "Main/Headphone2/Volume", -10.0);
    set (*root, "Main/MixerA/Volume", 10.0);
    // A knob turned on the unit at the same time: the merge keeps both.
    zsim::control::editRecord (serial, 0, 17, { 0x00, 0xFD });
    device->sync (true);
    root->pull();

    const auto settings = *zsim::control::recordBytes (serial, 0);
    const auto dsp = *zsim::control::recordBytes (serial, 13);
    EXPECT_EQ (i16At (settings, 15), -1664);
    EXPECT_EQ (i16At (settings, 17), -768) << "the unit's own change survives";
    EXPECT_EQ (settings.at (37), 1);
    EXPECT_EQ (i16At (settings, 6), -2560);
    EXPECT_EQ (i16At (dsp, 182 + 9 * 2 + 3), -3072);
    EXPECT_EQ (i16At (dsp, 182 + 9 * 1 + 3), 3072);
    EXPECT_EQ (settings.at (58), 1);
    EXPECT_EQ (i16At (dsp, 159) - i16At (dsp, 157), 5120);

    EXPECT_TRUE (treecheck::sameVar (shown (*root, "Main/Input1/Volume"), -6.5));
    EXPECT_TRUE (treecheck::sameVar (shown (*root, "Main/Input2/Volume"), -3.0));
    EXPECT_TRUE (treecheck::sameVar (shown (*root, "Main/Input2/PhantomPower"), true));
    EXPECT_TRUE (treecheck::sameVar (shown (*root, "Main/Out12/Ducker/GainReduction"), 12.0));
    EXPECT_TRUE (treecheck::sameVar (shown (*root, "Main/MixerA/Volume"), 10.0));
}

TEST_F (SimulatedDeviceTreeTest, SixChannelCalibrationRunsOnceAndReportsNoSignal)
{
    const auto serial = zsim::control::plugNew (zsim::Model::tandem6, { 2, 2, 4 });
    zsim::control::setSignal (serial, 1, -90.0);
    auto device = openFirst<VSL::Tandem6::Tandem6Device> (VSL::UsbIds::tandem6);
    ASSERT_NE (device, nullptr);
    auto root = varsel::component::tandem6::buildDeviceTree (*device);

    set (*root, "Main/Input2/StartGainCalibration", true);
    const auto setsBefore = zsim::control::requestLog().sets;
    device->sync (true);
    const auto setsAfterFirst = zsim::control::requestLog().sets;
    device->sync (true);
    root->pull();

    EXPECT_EQ (setsAfterFirst - setsBefore, 1u) << "only the event record goes out";
    EXPECT_EQ (zsim::control::requestLog().sets, setsAfterFirst) << "and only once";
    EXPECT_TRUE (treecheck::sameVar (shown (*root, "Main/Input2/CalibrationStatus"), 241));
}

TEST_F (SimulatedDeviceTreeTest, TwoChannelEditsAndCommandsReachTheUnit)
{
    const auto serial = zsim::control::plugNew (zsim::Model::tandem2, { 1, 2, 0 });
    auto device = openFirst<VSL::Tandem2::Tandem2Device> (VSL::UsbIds::tandem2);
    ASSERT_NE (device, nullptr);
    device->sync (true);
    auto root = varsel::component::tandem2::buildDeviceTree (device.get());
    root->pull();

    set (*root, "Main/Microphone/Volume", 200.0);
    set (*root, "Main/Speaker/Volume", -6.5);
    set (*root, "Main/Monitor/Balance", 2.5);
    set (*root, "Main/HardwareBox/Icons", 0x123456);
    set (*root, "Main/HardwareBox/LEDBrightness", 255);
    set (*root, "Main/Instrument/VividPreampType", true);
    set (*root, "Main/Microphone/AutoGain", true);
    device->sync (true);
    root->pull();

    const auto settings = *zsim::control::recordBytes (serial, 0);
    EXPECT_EQ (i16At (settings, 0), 18432) << "limited to 72 dB, not wrapped";
    EXPECT_EQ (i16At (settings, 20), -1664);
    EXPECT_EQ (i16At (settings, 35), -640);
    EXPECT_EQ (settings.at (38), 0x12);
    EXPECT_EQ (settings.at (39), 0x34);
    EXPECT_EQ (settings.at (40), 0x56);
    EXPECT_EQ (settings.at (37), 100);
    EXPECT_EQ (settings.at (15), 2);
    EXPECT_EQ (zsim::control::recordBytes (serial, 2)->at (37), 1) << "the auto-gain measurement runs";
    EXPECT_TRUE (device->triggers().isAllZero());

    EXPECT_TRUE (treecheck::sameVar (shown (*root, "Main/Microphone/Volume"), 72.0));
    EXPECT_TRUE (treecheck::sameVar (shown (*root, "Main/Monitor/Balance"), 2.5));
    EXPECT_TRUE (treecheck::sameVar (shown (*root, "Main/HardwareBox/Icons"), 0x123456));
    EXPECT_TRUE (treecheck::sameVar (shown (*root, "Main/Instrument/VividPreampType"), true));

    // The LED reset goes out once and the unit's default colours come back through the tree.
    set (*root, "Main/HardwareBox/ResetLedColors", true);
    device->sync (true);
    device->sync (true);
    root->pull();
    const auto reset = *zsim::control::recordBytes (serial, 0);
    const int icons = reset.at (38) << 16 | reset.at (39) << 8 | reset.at (40);
    EXPECT_NE (icons, 0x123456);
    EXPECT_TRUE (treecheck::sameVar (shown (*root, "Main/HardwareBox/Icons"), icons));
}

} // namespace
