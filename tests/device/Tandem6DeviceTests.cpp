#include "support/DeviceOverMemoryTest.h"
#include "support/FirmwareImages.h"
#include "support/InMemoryBackend.h"

#include <device/Exceptions.h>
#include <device/Tandem6Device.h>
#include <device/UsbIdLists.h>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

using namespace VSL;
using namespace VSL::Tandem6;
using namespace VSL::Tandem6::APIv1;
using VSL::testing::firmwareImage;
using VSL::testing::InMemoryBackend;
using VSL::testing::le16At;

namespace
{

constexpr uint16_t settingsWord = 0x0100;
constexpr uint16_t mixerWord = 0x0102;
constexpr uint16_t dspWord = 0x010D;
constexpr uint16_t eventWord = 0x010C;
constexpr uint16_t levelsWord = 0x0111;

class Tandem6DeviceTest : public VSL::testing::DeviceOverMemoryTest<Tandem6Device>
{
protected:
    ManualClock clock;

    void SetUp() override
    {
        attach(VarselDeviceID { 0x5A17, 5, "T6SERIAL01&MI0" }, UsbIds::tandem6);
        device->setClock(clock);
    }

    iface_settings_t& hwSettings() { return backend->tandem6<iface_settings_t>(); }
    iface_mixer_t& hwMixer() { return backend->tandem6<iface_mixer_t>(); }
    iface_dsp_tweaking_t& hwDsp() { return backend->tandem6<iface_dsp_tweaking_t>(); }
};

TEST_F(Tandem6DeviceTest, OpenReadsVersionRecordsRateAndBufferAndMatchesDesiredCopies)
{
    auto& version = backend->tandem6<iface_version_t>();
    version.fw_major = 3;
    version.fw_minor = 1;
    version.fw_patch = 7;
    hwSettings().gen.in_volumes[0] = -2560;
    hwDsp().dtweak[5].release_ms = 900;
    backend->sampleRateHz = 96000;

    EXPECT_EQ(device->open(false), 1);
    const auto info = device->getDeviceInfo();
    EXPECT_EQ(info->firmwareMajor, 3);
    EXPECT_EQ(info->firmwareMinor, 1);
    EXPECT_EQ(info->firmwarePatch, 7);
    // Unary + compares packed fields by value: no reference may bind to a misaligned member.
    EXPECT_EQ(+device->settings().device->gen.in_volumes[0], -2560);
    EXPECT_TRUE(device->settings().desired.sameBytes(device->settings().device));
    EXPECT_EQ(device->dspTweaking().desired->dtweak[5].release_ms, 900);
    EXPECT_EQ(device->sampleRate().device, 96000u);
    EXPECT_EQ(device->sampleRate().desired, 96000u);
    EXPECT_EQ(device->bufferSize().desired, 512u);
}

// The records read before the failure must not go back out as zeros at a later sync.
TEST_F(Tandem6DeviceTest, OpenThatFailsPartWayLeavesNothingToSend)
{
    for (const auto failingWord : { mixerWord, dspWord })
    {
        SCOPED_TRACE(failingWord);
        SetUp();
        hwSettings().gen.out_volumes[0] = -2560;
        hwMixer().MIXA_faders[0] = -1024;
        backend->failGets(failingWord);
        EXPECT_THROW(device->open(false), Exceptions::USBBackendException);
        backend->clearLog();

        device->sync(true);
        for (auto word : { settingsWord, mixerWord, dspWord })
            EXPECT_TRUE(backend->setsOf(word).empty()) << std::hex << word;
        EXPECT_EQ(hwSettings().gen.out_volumes[0], -2560);
        EXPECT_EQ(device->settings().desired->gen.out_volumes[0], -2560);
        EXPECT_EQ(device->mixer().desired->MIXA_faders[0], -1024);
    }
}

TEST_F(Tandem6DeviceTest, DfuOpenResplitsTheVersionAndReadsNoRecord)
{
    backend->info->inDfu = true;
    backend->info->firmwareMajor = 22;
    backend->info->firmwareMinor = 0;
    backend->info->firmwarePatch = 4;
    device->open(true);
    const auto info = device->getDeviceInfo();
    EXPECT_EQ(info->firmwareMajor, 2);
    EXPECT_EQ(info->firmwareMinor, 2);
    EXPECT_EQ(info->firmwarePatch, 0);
    EXPECT_TRUE(backend->transfers.empty());
    EXPECT_TRUE(device->settings().device.isAllZero());
}

TEST_F(Tandem6DeviceTest, SyncWithoutEditsWritesNothingAndAdoptsFreshReadings)
{
    openAndForgetTraffic();
    hwSettings().gen.in_volumes[1] = -768;
    hwMixer().MIXB_faders[3] = 100;
    device->sync(true);
    for (auto word : { settingsWord, mixerWord, dspWord, eventWord })
        EXPECT_TRUE(backend->setsOf(word).empty()) << std::hex << word;
    EXPECT_EQ(+device->settings().device->gen.in_volumes[1], -768);
    EXPECT_EQ(+device->settings().desired->gen.in_volumes[1], -768);
    EXPECT_EQ(device->mixer().desired->MIXB_faders[3], 100);
    // A changed test sees the hardware's edit.
    EXPECT_NE(+device->settings().device->gen.in_volumes[1], +device->settings().previous->gen.in_volumes[1]);
}

TEST_F(Tandem6DeviceTest, UserEditWinsOverHardwareChangeOfTheSameField)
{
    openAndForgetTraffic();
    device->dspTweaking().desired->dtweak[3].thrdb = -5000;
    hwDsp().dtweak[3].thrdb = -100;
    device->sync(true);
    const auto writes = backend->setsOf(dspWord);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(le16At(writes[0].bytes, 210), -5000);
    EXPECT_EQ(hwDsp().dtweak[3].thrdb, -5000);
}

TEST_F(Tandem6DeviceTest, SettingAFieldBackToItsPreviousValueSendsNothing)
{
    hwMixer().MIXA_faders[2] = -300;
    openAndForgetTraffic();
    device->mixer().desired->MIXA_faders[2] = -6000;
    device->mixer().desired->MIXA_faders[2] = -300;
    device->sync(true);
    EXPECT_TRUE(backend->setsOf(mixerWord).empty());
}

TEST_F(Tandem6DeviceTest, BytesOutsideTheTablesGoOutAsTheInterfaceHoldsThem)
{
    hwSettings().dsp.unused57 = 0x57;
    hwSettings().unused70[10] = 0x70;
    hwMixer().unused68[0] = 0x68;
    hwDsp().unused100[3] = 0x10;
    hwDsp().unused236[19] = 0x36;
    openAndForgetTraffic();

    auto& s = device->settings().desired;
    s->dsp.unused57 = 1;
    s->unused70[10] = 2;
    s->gen.out_mutes[4] = 1;
    auto& m = device->mixer().desired;
    m->unused68[0] = 3;
    m->in12_mapping = 5;
    auto& d = device->dspTweaking().desired;
    d->unused100[3] = 4;
    d->unused236[19] = 5;
    d->mixB_mtweak.peak_release_ms = 77;
    device->sync(true);

    const auto settings = backend->setsOf(settingsWord).at(0).bytes;
    EXPECT_EQ(settings[57], 0x57);
    EXPECT_EQ(settings[80], 0x70);
    EXPECT_EQ(settings[14], 1);
    const auto mixer = backend->setsOf(mixerWord).at(0).bytes;
    EXPECT_EQ(mixer[68], 0x68);
    EXPECT_EQ(mixer[67], 5);
    const auto dsp = backend->setsOf(dspWord).at(0).bytes;
    EXPECT_EQ(dsp[103], 0x10);
    EXPECT_EQ(dsp[255], 0x36);
    EXPECT_EQ(le16At(dsp, 169 + 11), 77);
    // The untouchable bytes come back to the desired copy as the interface holds them.
    EXPECT_EQ(device->settings().desired->dsp.unused57, 0x57);
}

TEST_F(Tandem6DeviceTest, MergeCopiesOnlyTheChangedFieldsBytes)
{
    openAndForgetTraffic();
    auto before = device->settings().device;
    device->settings().desired->gen.in_volumes[0] = 0x1234;
    device->sync(false);
    const auto after = device->settings().device;
    for (std::size_t i = 0; i < 128; ++i)
    {
        if (i == 15 || i == 16)
            continue;
        EXPECT_EQ(after.data()[i], before.data()[i]) << "byte " << i;
    }
    EXPECT_EQ(after.data()[15], 0x34);
    EXPECT_EQ(after.data()[16], 0x12);
}

TEST_F(Tandem6DeviceTest, PartialSyncReadsStatusButNotTheReadWriteRecords)
{
    openAndForgetTraffic();
    hwSettings().gen.in_volumes[1] = -512;
    device->settings().desired->gen.phantom_power[0] = 1;
    device->sync(false);
    EXPECT_EQ(backend->getCount(0x0101), 1);
    EXPECT_EQ(backend->getCount(settingsWord), 0);
    EXPECT_EQ(backend->getCount(mixerWord), 0);
    EXPECT_EQ(backend->getCount(dspWord), 0);
    const auto writes = backend->setsOf(settingsWord);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].bytes[36], 1);
    EXPECT_EQ(le16At(writes[0].bytes, 17), 0);
}

TEST_F(Tandem6DeviceTest, AutoMakeupOfInput2FollowsAnEditedThreshold)
{
    hwDsp().ctweak[1].ratio = 4 * 256;
    openAndForgetTraffic();
    device->setAutoMakeup(1, true);
    device->sync(true);
    backend->clearLog();

    device->dspTweaking().desired->ctweak[1].thrdb = -20 * 256;
    device->sync(true);
    const auto writes = backend->setsOf(dspWord);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(le16At(writes[0].bytes, 142 + 4), 2304);
    EXPECT_EQ(le16At(writes[0].bytes, 128 + 4), 0);
}

TEST_F(Tandem6DeviceTest, TurningAutoMakeupOnStoresTheGainAtOnceAndOffLeavesIt)
{
    hwDsp().ctweak[0].ratio = 4 * 256;
    hwDsp().ctweak[0].thrdb = -30 * 256;
    openAndForgetTraffic();
    device->setAutoMakeup(0, true);
    EXPECT_TRUE(device->isAutoMakeup(0));
    EXPECT_EQ(device->dspTweaking().desired->ctweak[0].makeupdb, 4224);
    device->setAutoMakeup(0, false);
    EXPECT_FALSE(device->isAutoMakeup(0));
    EXPECT_EQ(device->dspTweaking().desired->ctweak[0].makeupdb, 4224);
}

TEST_F(Tandem6DeviceTest, AutoMakeupOfAnInputOtherThanTheTwoMicInputsChangesNothing)
{
    hwDsp().ctweak[0].ratio = 4 * 256;
    hwDsp().ctweak[0].thrdb = -30 * 256;
    openAndForgetTraffic();
    for (int input : { 2, -1 })
    {
        device->setAutoMakeup(input, true);
        EXPECT_FALSE(device->isAutoMakeup(input)) << input;
    }
    EXPECT_FALSE(device->isAutoMakeup(0));
    EXPECT_FALSE(device->isAutoMakeup(1));
    EXPECT_TRUE(device->dspTweaking().desired.sameBytes(device->dspTweaking().device));
}

TEST(ComputeAutoMakeupGain, FollowsRatioAndThreshold)
{
    struct Case
    {
        double ratio, threshold;
        int16_t expected;
    };
    const Case cases[] = {
        { 4, -20, 2304 }, { 1, -40, 0 }, { 4, -6, 0 }, { 4, -5, 0 }, { 10, -100, 15360 }, { 4, -30, 4224 },
        { 0.5, -40, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(computeAutoMakeupGain(c.ratio, c.threshold), c.expected) << c.ratio << " " << c.threshold;
}

TEST_F(Tandem6DeviceTest, DspEventGoesOutOnceWithEveryPendingCommand)
{
    openAndForgetTraffic();
    device->sync(true);
    EXPECT_TRUE(backend->setsOf(eventWord).empty());

    device->dspEvent()->calibration[0] = calibrationGain;
    device->dspEvent()->calibration[0] = calibrationNoiseLevel;
    device->dspEvent()->calibration[1] = calibrationGain;
    device->sync(true);
    device->sync(true);
    const auto writes = backend->setsOf(eventWord);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].bytes[0], 2);
    EXPECT_EQ(writes[0].bytes[1], 1);
    EXPECT_TRUE(device->dspEvent().isAllZero());
}

TEST_F(Tandem6DeviceTest, FailedEventWriteIsSentAgainAtTheNextSync)
{
    openAndForgetTraffic();
    device->dspEvent()->calibration[1] = calibrationNoiseLevel;
    backend->failSets(eventWord);
    EXPECT_THROW(device->sync(true), Exceptions::USBBackendException);
    EXPECT_EQ(device->dspEvent()->calibration[1], calibrationNoiseLevel);
    device->sync(true);
    const auto writes = backend->setsOf(eventWord);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].bytes[1], 2);
    EXPECT_TRUE(device->dspEvent().isAllZero());
}

TEST_F(Tandem6DeviceTest, SampleRateAndBufferSizeAreSetOnlyWhenTheUserChangedThem)
{
    openAndForgetTraffic();
    backend->sampleRateHz = 44100; // changed by other software: adopted, not set
    device->sync(true);
    EXPECT_TRUE(backend->sampleRateSets.empty());
    EXPECT_EQ(device->sampleRate().desired, 44100u);

    device->sampleRate().desired = 96000;
    device->bufferSize().desired = 128;
    device->sync(true);
    EXPECT_EQ(backend->sampleRateSets, std::vector<uint32_t> { 96000 });
    EXPECT_EQ(backend->bufferSizeSets, std::vector<uint32_t> { 128 });
    EXPECT_EQ(device->sampleRate().device, 96000u);
}

TEST_F(Tandem6DeviceTest, FailedRateQueryKeepsTheLastRateAndFailedBufferQueryStoresZero)
{
    backend->sampleRateHz = 44100;
    openAndForgetTraffic();
    backend->sampleRateFails = true;
    backend->bufferSizeFails = true;
    device->sync(true);
    EXPECT_EQ(device->sampleRate().device, 44100u);
    EXPECT_EQ(device->bufferSize().device, 0u);
    EXPECT_TRUE(backend->sampleRateSets.empty());
    EXPECT_TRUE(backend->bufferSizeSets.empty());
}

TEST_F(Tandem6DeviceTest, ReadLevelsKeepsThePreviousReading)
{
    openAndForgetTraffic();
    auto& hwLevels = backend->tandem6<iface_levels_t>();
    hwLevels.clip[0] = 5;
    device->readLevels();
    hwLevels.clip[0] = 6;
    device->readLevels();
    EXPECT_EQ(device->previousLevels()->clip[0], 5u);
    EXPECT_EQ(device->levels()->clip[0], 6u);
    EXPECT_EQ(backend->getCount(levelsWord), 2);
}

// A read that fails part-way must not leave anything the next sync takes for an edit.
TEST_F(Tandem6DeviceTest, FailedReadDoesNotTurnIntoAUserEdit)
{
    struct Case
    {
        const char* name;
        uint16_t failingWord;
        InMemoryBackend::FaultKind kind;
    };
    const Case cases[] = {
        { "short settings read", settingsWord, InMemoryBackend::FaultKind::shortTransfer },
        { "failed mixer read after settings", mixerWord, InMemoryBackend::FaultKind::fail },
        { "failed dsp read after settings", dspWord, InMemoryBackend::FaultKind::shortTransfer },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        openAndForgetTraffic();
        hwSettings().gen.in_volumes[1] = -512;
        hwSettings().gen.out_volumes[0] = -1024;
        backend->failGets(c.failingWord, c.kind);
        EXPECT_THROW(device->sync(true), Exceptions::USBBackendException);

        device->sync(true);
        EXPECT_TRUE(backend->setsOf(settingsWord).empty());
        EXPECT_EQ(+hwSettings().gen.in_volumes[1], -512);
        EXPECT_EQ(device->settings().device->gen.out_volumes[0], -1024);
        EXPECT_EQ(+device->settings().desired->gen.in_volumes[1], -512);
    }
}

TEST_F(Tandem6DeviceTest, FailedReadKeepsTheUserEditForTheNextSync)
{
    openAndForgetTraffic();
    device->mixer().desired->MIXA_mutes[4] = 1;
    backend->failGets(0x0101);
    EXPECT_THROW(device->sync(true), Exceptions::USBBackendException);
    device->sync(true);
    const auto writes = backend->setsOf(mixerWord);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].bytes[47], 1);
}

TEST_F(Tandem6DeviceTest, RecordWrittenBeforeAFailureIsNotSentAgain)
{
    openAndForgetTraffic();
    device->settings().desired->gen.in_mutes[0] = 1;
    device->mixer().desired->MIXA_faders[0] = -256;
    backend->failSets(mixerWord);
    EXPECT_THROW(device->sync(true), Exceptions::USBBackendException);
    hwSettings().gen.in_mutes[0] = 0; // the user unmuted on the hardware afterwards
    device->sync(true);
    EXPECT_EQ(backend->setsOf(settingsWord).size(), 1u);
    EXPECT_EQ(hwSettings().gen.in_mutes[0], 0);
    EXPECT_EQ(hwMixer().MIXA_faders[0], -256);
}

TEST_F(Tandem6DeviceTest, SyncOnClosedDeviceThrowsBeforeTouchingAnything)
{
    EXPECT_THROW(device->sync(true), std::runtime_error);
    EXPECT_TRUE(backend->transfers.empty());
}

TEST_F(Tandem6DeviceTest, UpdateResetsIntoDfuWaitsTenSecondsThenDownloads)
{
    struct Case
    {
        const char* name;
        std::optional<uint16_t> reportedMajor;
        bool expectedFlag;
    };
    const Case cases[] = { { "major 11", 11, true }, { "major 12", 12, false }, { "major 13", 13, false },
                           { "no information", std::nullopt, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        device->open(false);
        if (c.reportedMajor)
            backend->info->firmwareMajor = *c.reportedMajor;
        else
            backend->info.reset();
        backend->calls.clear();

        const auto fw = firmwareImage();
        std::atomic<int> progress { 0 };
        EXPECT_EQ(device->updateFirmware(fw, progress), 1);

        const std::vector<std::string> expectedCalls { "close", "open", "resetIntoDfu", "close", "downloadFirmware" };
        EXPECT_EQ(std::vector<std::string>(backend->calls.begin(), backend->calls.end()), expectedCalls);
        EXPECT_EQ(backend->dfuResets, std::vector<bool> { true });
        EXPECT_EQ(clock.sleeps, std::vector<Clock::Duration> { std::chrono::seconds(10) });
        ASSERT_EQ(backend->downloads.size(), 1u);
        EXPECT_EQ(backend->downloads[0].downloadFlag, c.expectedFlag);
        EXPECT_EQ(backend->downloads[0].id.instance, "T6SERIAL01");
        EXPECT_THROW(device->getDeviceInfo(), std::runtime_error);
        clock.sleeps.clear();
    }
}

TEST_F(Tandem6DeviceTest, UpdateStopsWhenTheBackEndCannotOpen)
{
    backend->openThrows = true;
    const auto fw = firmwareImage();
    std::atomic<int> progress { 0 };
    EXPECT_THROW(device->updateFirmware(fw, progress), Exceptions::USBBackendException);
    EXPECT_TRUE(backend->downloads.empty());
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST_F(Tandem6DeviceTest, UpdateWithZeroOpenResultDownloadsAtOnce)
{
    backend->openResult = 0;
    const auto fw = firmwareImage();
    std::atomic<int> progress { 0 };
    auto future = device->updateFirmwareAsync(fw, progress);
    EXPECT_EQ(future.get(), 1);
    EXPECT_TRUE(backend->dfuResets.empty());
    EXPECT_TRUE(clock.sleeps.empty());
    ASSERT_EQ(backend->downloads.size(), 1u);
    EXPECT_TRUE(backend->downloads[0].downloadFlag);
}

TEST(Tandem6DeviceIdentity, InstanceLosesItsLastFourCharactersAndShortOnesAreKept)
{
    struct Case
    {
        const char* instance;
        const char* kept;
    };
    const Case cases[] = { { "ABCDEFGH", "ABCD" }, { "ABCD", "" }, { "ABC", "ABC" }, { "", "" } };
    for (const auto& c : cases)
    {
        std::unique_ptr<Tandem6Device> device;
        EXPECT_NO_THROW(device = std::make_unique<Tandem6Device>(VarselDeviceID { 0x5A17, 5, c.instance },
                                                                 UsbIds::tandem6,
                                                                 std::make_unique<InMemoryBackend>()));
        ASSERT_TRUE(device);
        EXPECT_EQ(device->getId().instance, c.kept) << c.instance;
    }
}

TEST(Tandem6MobileDevice, KeepsItsInstanceAndItsSyncAndReadsDoNothing)
{
    auto b = std::make_unique<InMemoryBackend>();
    auto* backend = b.get();
    Tandem6MobileDevice device(VarselDeviceID { 0x5A17, 6, "ABCDEFGH" }, UsbIds::tandem6Mobile, std::move(b));
    EXPECT_EQ(device.getId().instance, "ABCDEFGH");
    EXPECT_NO_THROW(device.sync(true));
    EXPECT_NO_THROW(device.readAll());
    EXPECT_NO_THROW(device.readStatus());
    EXPECT_NO_THROW(device.readLevels());
    device.open(false);
    backend->clearLog();
    device.sync(true);
    EXPECT_TRUE(backend->transfers.empty());
}

} // namespace
