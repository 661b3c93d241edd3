// The sync rules both models share, checked once over each: what goes out in a settings
// write, and what a failed read or write leaves behind.

#include "support/DeviceOverMemoryTest.h"
#include "support/InMemoryBackend.h"

#include <device/Exceptions.h>
#include <device/Tandem2Device.h>
#include <device/Tandem6Device.h>
#include <device/UsbIdLists.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace VSL;
using VSL::testing::InMemoryBackend;
using VSL::testing::le16At;

namespace
{

constexpr uint16_t settingsWord = 0x0100;

struct BufferCase
{
    uint16_t stored;
    uint32_t expectedDesired;
    std::vector<uint32_t> expectedSets;
};

// Two 16-bit fields of the settings record of each model, where the record puts them,
// and where the model keeps the buffer size it last applied.
struct SixChannel
{
    using Device = Tandem6::Tandem6Device;
    using Settings = Tandem6::APIv1::iface_settings_t;
    static VarselDeviceID id() { return { 0x5A17, 5, "T6SERIAL01&MI0" }; }
    static const std::vector<UsbId>& ids() { return UsbIds::tandem6; }
    static void prepare(InMemoryBackend&) {}
    static Settings& settings(InMemoryBackend& b) { return b.tandem6<Settings>(); }
    static void setA(Settings& s, int16_t v) { s.gen.in_volumes[0] = v; }
    static void setB(Settings& s, int16_t v) { s.gen.in_volumes[1] = v; }
    static int16_t a(const Settings& s) { return s.gen.in_volumes[0]; }
    static int16_t b(const Settings& s) { return s.gen.in_volumes[1]; }
    static constexpr std::size_t offsetA = 15, offsetB = 17;
    static void storeBufferSize(Settings& s, uint16_t v) { s.ex.buffer_size = v; }
    static std::vector<BufferCase> bufferCases() { return { { 256, 256, { 256 } }, { 512, 512, {} }, { 100, 512, {} }, { 0, 512, {} } }; }
    static std::vector<uint16_t> writableWords() { return { 0x0100, 0x0102, 0x010D, 0x010C }; }
};

struct TwoChannel
{
    using Device = Tandem2::Tandem2Device;
    using Settings = Tandem2::APIv1::iface_settings_t;
    static VarselDeviceID id() { return { 0x5A17, 0x0004, "T2SERIAL" }; }
    static const std::vector<UsbId>& ids() { return UsbIds::tandem2; }
    static void prepare(InMemoryBackend& b)
    {
        b.info->productId = 0x0004;
        b.info->firmwareMajor = 1;
        b.info->firmwareMinor = 5;
    }
    static Settings& settings(InMemoryBackend& b) { return b.tandem2<Settings>(); }
    static void setA(Settings& s, int16_t v) { s.headphone.volume = v; }
    static void setB(Settings& s, int16_t v) { s.speaker.volume = v; }
    static int16_t a(const Settings& s) { return s.headphone.volume; }
    static int16_t b(const Settings& s) { return s.speaker.volume; }
    static constexpr std::size_t offsetA = 27, offsetB = 20;
    static void storeBufferSize(Settings& s, uint16_t v) { s.gui_persistent.buffer_size = v; }
    static std::vector<BufferCase> bufferCases() { return { { 256, 256, { 256 } }, { 0, 512, {} }, { 100, 512, {} }, { 2048, 2048, { 2048 } } }; }
    static std::vector<uint16_t> writableWords() { return { 0x0100, 0x0104 }; }
};

template <typename Model>
class SyncRules : public VSL::testing::DeviceOverMemoryTest<typename Model::Device>
{
protected:
    void SetUp() override
    {
        this->attach(Model::id(), Model::ids());
        Model::prepare(*this->backend);
    }

    typename Model::Settings& hardware() { return Model::settings(*this->backend); }
    typename Model::Settings& desired() { return *this->device->settings().desired.operator->(); }
};

using Models = ::testing::Types<SixChannel, TwoChannel>;
TYPED_TEST_SUITE(SyncRules, Models);

} // namespace

TYPED_TEST(SyncRules, NoEditMeansNoWriteEvenWhenTheHardwareChanged)
{
    this->openAndForgetTraffic();
    TypeParam::setB(this->hardware(), -768);
    this->device->sync(true);
    for (auto word : TypeParam::writableWords())
        EXPECT_TRUE(this->backend->setsOf(word).empty()) << std::hex << word;
    EXPECT_EQ(TypeParam::b(this->desired()), -768);
}

TYPED_TEST(SyncRules, AnEditAndAHardwareChangeTravelInOneWrite)
{
    this->openAndForgetTraffic();
    TypeParam::setA(this->desired(), -1280);
    TypeParam::setB(this->hardware(), -512);
    this->device->sync(true);
    const auto writes = this->backend->setsOf(settingsWord);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(le16At(writes[0].bytes, TypeParam::offsetA), -1280);
    EXPECT_EQ(le16At(writes[0].bytes, TypeParam::offsetB), -512);
    EXPECT_EQ(TypeParam::a(this->desired()), -1280);
    EXPECT_EQ(TypeParam::b(this->desired()), -512);
}

TYPED_TEST(SyncRules, FailedWriteKeepsTheEditPendingForTheNextSync)
{
    for (auto kind : { InMemoryBackend::FaultKind::fail, InMemoryBackend::FaultKind::shortTransfer })
    {
        SCOPED_TRACE(static_cast<int>(kind));
        this->SetUp();
        this->openAndForgetTraffic();
        TypeParam::setA(this->desired(), -1280);
        this->backend->failSets(settingsWord, kind);
        EXPECT_THROW(this->device->sync(true), Exceptions::USBBackendException);
        TypeParam::setB(this->hardware(), -512); // the hardware moves on meanwhile

        this->device->sync(true);
        const auto writes = this->backend->setsOf(settingsWord);
        ASSERT_FALSE(writes.empty());
        EXPECT_EQ(le16At(writes.back().bytes, TypeParam::offsetA), -1280);
        EXPECT_EQ(le16At(writes.back().bytes, TypeParam::offsetB), -512);
        EXPECT_EQ(TypeParam::a(this->hardware()), -1280);
    }
}

TYPED_TEST(SyncRules, FailedReadDoesNotTurnIntoAnEdit)
{
    this->openAndForgetTraffic();
    TypeParam::setB(this->hardware(), -512);
    this->backend->failGets(settingsWord, InMemoryBackend::FaultKind::shortTransfer);
    EXPECT_THROW(this->device->sync(true), Exceptions::USBBackendException);

    this->device->sync(true);
    EXPECT_TRUE(this->backend->setsOf(settingsWord).empty());
    EXPECT_EQ(TypeParam::b(this->hardware()), -512);
    EXPECT_EQ(TypeParam::b(*this->device->settings().device.operator->()), -512);
}

TYPED_TEST(SyncRules, OpenReappliesTheStoredBufferSizeOnlyWhenItIsInTheTable)
{
    for (const auto& c : TypeParam::bufferCases())
    {
        this->SetUp();
        TypeParam::storeBufferSize(this->hardware(), c.stored);
        this->backend->bufferSamples = 512;
        this->openAndForgetTraffic();
        EXPECT_EQ(this->device->bufferSize().desired, c.expectedDesired) << c.stored;
        this->device->sync(true);
        EXPECT_EQ(this->backend->bufferSizeSets, c.expectedSets) << c.stored;
        EXPECT_TRUE(this->backend->setsOf(settingsWord).empty()) << c.stored;
    }
}
