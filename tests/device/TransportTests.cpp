#include "support/InMemoryBackend.h"
#include "support/ThrownText.h"

#include <device/Exceptions.h>
#include <device/Tandem6Records.h>

#include <gtest/gtest.h>

using namespace VSL;
using VSL::testing::InMemoryBackend;

namespace
{

using DspMessage = Tandem6::APIv1::Message<Tandem6::APIv1::iface_dsp_tweaking_t>;

// A record that counts its transport hooks.
struct HookedMeta
{
    static constexpr uint8_t id = 13;
    static constexpr bool readable = true;
    static constexpr bool writable = true;
    static constexpr uint8_t apiVersion = 1;
};

struct HookedMessage : PackedStructMessage<Tandem6::APIv1::iface_dsp_tweaking_t, HookedMeta>
{
    int beforeWrites = 0;
    int afterReads = 0;
    void beforeWrite() override { ++beforeWrites; }
    void afterRead() override { ++afterReads; }
};

TEST(MessageTransport, RequestCodesFollowTheAudioClassVersion)
{
    struct Case
    {
        uint8_t classVersion;
        uint8_t getCode;
        uint8_t setCode;
    };
    const Case cases[] = { { 2, 0x03, 0x03 }, { 1, 0x85, 0x05 }, { 0, 0x03, 0x03 }, { 3, 0x03, 0x03 } };
    for (const auto& c : cases)
    {
        InMemoryBackend backend;
        backend.audioClassVersion = c.classVersion;
        DspMessage m;
        backend.readMessage(m);
        backend.writeMessage(m);
        ASSERT_EQ(backend.transfers.size(), 2u);
        EXPECT_EQ(backend.transfers[0].request, c.getCode) << int(c.classVersion);
        EXPECT_EQ(backend.transfers[1].request, c.setCode) << int(c.classVersion);
    }
}

TEST(MessageTransport, ValueWordCarriesApiVersionAndId)
{
    InMemoryBackend backend;
    DspMessage dsp;
    VarselApiMessage api;
    backend.readMessage(dsp);
    backend.readMessage(api);
    EXPECT_EQ(backend.transfers[0].wValue, 0x010D);
    EXPECT_EQ(backend.transfers[1].wValue, 0x000A);
    EXPECT_EQ(backend.transfers[0].bytes.size(), 256u);
}

TEST(MessageTransport, ReadMovesTheInterfaceRecordIntoTheMessage)
{
    InMemoryBackend backend;
    backend.tandem6<Tandem6::APIv1::iface_dsp_tweaking_t>().dtweak[3].thrdb = -1234;
    DspMessage m;
    EXPECT_EQ(backend.readMessage(m), 256);
    EXPECT_EQ(m->dtweak[3].thrdb, -1234);
}

TEST(MessageTransport, WriteCallsBeforeWriteEvenWhenTheTransferFails)
{
    InMemoryBackend backend;
    backend.failSets(InMemoryBackend::anyWValue);
    HookedMessage m;
    EXPECT_THROW(backend.writeMessage(m), Exceptions::USBBackendException);
    EXPECT_EQ(m.beforeWrites, 1);
}

TEST(MessageTransport, ShortOrFailedReadThrowsAndLeavesTheMessageUntouched)
{
    struct Case
    {
        const char* name;
        InMemoryBackend::FaultKind kind;
    };
    const Case cases[] = { { "short", InMemoryBackend::FaultKind::shortTransfer },
                           { "failed", InMemoryBackend::FaultKind::fail } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        InMemoryBackend backend;
        backend.tandem6<Tandem6::APIv1::iface_dsp_tweaking_t>().eqtweak[0].gain = 0x1111;
        backend.failGets(InMemoryBackend::anyWValue, c.kind);
        HookedMessage m;
        m->eqtweak[0].gain = 0x2222;
        EXPECT_EQ(VSL::testing::thrownText<Exceptions::USBBackendException>([&] { backend.readMessage(m); }),
                  "ORBELLE: MEM GET failed");
        EXPECT_EQ(m->eqtweak[0].gain, 0x2222);
        EXPECT_EQ(m.afterReads, 0);
    }
}

TEST(MessageTransport, ShortWriteIsAFailure)
{
    InMemoryBackend backend;
    backend.failSets(InMemoryBackend::anyWValue, InMemoryBackend::FaultKind::shortTransfer);
    DspMessage m;
    EXPECT_EQ(VSL::testing::thrownText<Exceptions::USBBackendException>([&] { backend.writeMessage(m); }),
              "ORBELLE: MEM SET failed.");
}

TEST(MessageTransport, SuccessfulReadRunsAfterReadOnce)
{
    InMemoryBackend backend;
    HookedMessage m;
    backend.readMessage(m);
    EXPECT_EQ(m.afterReads, 1);
    EXPECT_EQ(m.beforeWrites, 0);
}

} // namespace
