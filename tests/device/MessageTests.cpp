#include <device/LocalUSBVarselDeviceBackend.h>
#include <device/Message.h>
#include <device/Tandem2Records.h>
#include <device/Tandem6Records.h>

#include <gtest/gtest.h>

using namespace VSL;

namespace
{

template <typename M>
void expectZeroClearCycle(M message)
{
    EXPECT_TRUE(message.isAllZero());
    message.data()[message.size() - 1] = 7;
    EXPECT_FALSE(message.isAllZero());
    message.clear();
    EXPECT_TRUE(message.isAllZero());
}

TEST(DeviceMessage, FreshMessageIsAllZeroUntilAByteIsSetAndAgainAfterClear)
{
    expectZeroClearCycle(Tandem6::APIv1::Message<Tandem6::APIv1::iface_settings_t> {});
    expectZeroClearCycle(Tandem6::APIv1::Message<Tandem6::APIv1::iface_dsp_event_t> {});
    expectZeroClearCycle(Tandem2::APIv1::Message<Tandem2::APIv1::iface_triggers_t> {});
    expectZeroClearCycle(VarselApiMessage {});
}

struct MessageFacts
{
    const char* name;
    const IMessage* message;
    uint8_t id;
    std::size_t size;
    bool readable;
    bool writable;
    uint8_t apiVersion;
};

TEST(DeviceMessage, EveryRecordAnswersItsIdSizeDirectionAndVersion)
{
    using namespace Tandem6::APIv1;
    namespace T2 = Tandem2::APIv1;
    const Message<iface_settings_t> settings6;
    const Message<iface_status_t> status6;
    const Message<iface_mixer_t> mixer6;
    const Message<iface_version_t> version6;
    const Message<iface_dsp_event_t> event6;
    const Message<iface_dsp_tweaking_t> dsp6;
    const Message<iface_levels_t> levels6;
    const T2::Message<T2::iface_settings_t> settings2;
    const T2::Message<T2::iface_status_t> status2;
    const T2::Message<T2::iface_version_t> version2;
    const T2::Message<T2::iface_triggers_t> triggers2;
    const VarselApiMessage api;

    const MessageFacts table[] = {
        { "t6 settings", &settings6, 0, 128, true, true, 1 },
        { "t6 status", &status6, 1, 64, true, false, 1 },
        { "t6 mixer", &mixer6, 2, 128, true, true, 1 },
        { "t6 version", &version6, 10, 128, true, false, 1 },
        { "t6 dsp event", &event6, 12, 64, false, true, 1 },
        { "t6 dsp tweaking", &dsp6, 13, 256, true, true, 1 },
        { "t6 levels", &levels6, 17, 192, true, false, 1 },
        { "t2 settings", &settings2, 0, 128, true, true, 1 },
        { "t2 status", &status2, 2, 64, true, false, 1 },
        { "t2 version", &version2, 3, 64, true, false, 1 },
        { "t2 triggers", &triggers2, 4, 64, false, true, 1 },
        { "api", &api, 10, 64, true, false, 0 },
    };
    for (const auto& f : table)
    {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.message->id(), f.id);
        EXPECT_EQ(f.message->size(), f.size);
        EXPECT_EQ(f.message->isReadable(), f.readable);
        EXPECT_EQ(f.message->isWritable(), f.writable);
        EXPECT_EQ(f.message->apiVersion(), f.apiVersion);
    }
}

TEST(DeviceMessage, VersionRecordAndApiRecordShareIdButNotValueWord)
{
    const Tandem6::APIv1::Message<Tandem6::APIv1::iface_version_t> version;
    const VarselApiMessage api;
    EXPECT_EQ(LocalUSBVarselDeviceBackend::messageValueWord(version), 0x010A);
    EXPECT_EQ(LocalUSBVarselDeviceBackend::messageValueWord(api), 0x000A);
}

TEST(DeviceMessage, PayloadIsTheRecordItself)
{
    Tandem6::APIv1::Message<Tandem6::APIv1::iface_settings_t> m;
    m->gen.in_volumes[0] = -128;
    EXPECT_EQ(m.data()[15], 0x80);
    EXPECT_EQ(m.data()[16], 0xFF);
}

} // namespace
