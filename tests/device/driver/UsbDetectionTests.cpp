#include "SimFixture.h"

#include "device/UsbIdLists.h"
#include "device/driver/UsbDetection.h"

#include "zwin/Windows.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace ctl = zsim::control;
using namespace VSL;
using namespace std::chrono_literals;

namespace
{

struct Event
{
    VarselDeviceID id;
    bool arrival;
    std::thread::id thread;
};

// Events as the callback receives them; waiting for one never sleeps a fixed time.
class EventLog
{
public:
    void add (const VarselDeviceID& id, bool arrival)
    {
        std::lock_guard lock (mutex);
        events.push_back ({ id, arrival, std::this_thread::get_id() });
        changed.notify_all();
    }
    std::optional<Event> next()
    {
        std::unique_lock lock (mutex);
        if (! changed.wait_for (lock, 10s, [this] { return ! events.empty(); }))
            return std::nullopt;
        auto e = events.front();
        events.pop_front();
        return e;
    }
    std::size_t pending()
    {
        std::lock_guard lock (mutex);
        return events.size();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Event> events;
};

// A message thread stand-in that keeps posted work until the test runs it.
class HeldRunner : public CallbackRunner
{
public:
    void post (std::function<void()> work) override
    {
        std::lock_guard lock (mutex);
        held.push_back (std::move (work));
        changed.notify_all();
    }
    bool waitForWork()
    {
        std::unique_lock lock (mutex);
        return changed.wait_for (lock, 10s, [this] { return ! held.empty(); });
    }
    void runAll()
    {
        std::deque<std::function<void()>> work;
        {
            std::lock_guard lock (mutex);
            work.swap (held);
        }
        for (auto& w : work)
            w();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> held;
};

class UsbDetectionTest : public zt::test::SimFixture
{
protected:
    EventLog log;
    UsbDetection::Callback callback = [this] (VarselDeviceID id, bool arrival) { log.add (id, arrival); };
};

} // namespace

TEST (UsbDetectionPathTest, ParsesVendorProductAndInstance)
{
    struct Case
    {
        std::u16string path;
        bool parses;
        std::uint16_t vendor;
        std::uint16_t product;
        std::string instance;
    };
    const Case cases[] = {
        { u"\\\\?\\USB#VID_5A17&PID_0005#ABC123#{a5dcbf10-6530-11d2-901f-00c04fb951ed}", true, 0x5A17, 5, "ABC123" },
        { u"\\\\?\\usb#vid_5a17&pid_0005#abc123#{a5dcbf10-6530-11d2-901f-00c04fb951ed}", true, 0x5A17, 5, "ABC123" },
        { u"\\\\?\\USB#VID_12&PID_0004#X1#{guid}", true, 0x12, 4, "X1" },
        { u"\\\\?\\USB#VID_5A17&PID_0005#ABC123", false, 0, 0, "" },
        { u"\\\\?\\HID#VID_5A17&PID_0005#A#B", false, 0, 0, "" },
        { u"USB#VID_&PID_0005#A#B", false, 0, 0, "" },
        { u"US", false, 0, 0, "" },
    };
    for (const auto& c : cases)
    {
        const auto id = UsbDetection::parseDevicePath (c.path);
        ASSERT_EQ (id.has_value(), c.parses) << std::string (c.path.begin(), c.path.end());
        if (! id)
            continue;
        EXPECT_EQ (id->vendorId, c.vendor);
        EXPECT_EQ (id->productId, c.product);
        EXPECT_EQ (id->instance, c.instance);
    }
}

TEST_F (UsbDetectionTest, ArrivalAndRemovalReachTheCallbackFiltered)
{
    auto detector = UsbDetection::create (callback);
    ctl::plugOther (0x1234, 5, "foreign1");
    const auto serial = ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 }, "t2plug01");

    auto arrived = log.next();
    ASSERT_TRUE (arrived.has_value());
    EXPECT_TRUE (arrived->arrival);
    EXPECT_EQ (arrived->id.vendorId, 0x5A17);
    EXPECT_EQ (arrived->id.productId, 4);
    EXPECT_EQ (arrived->id.instance, "T2PLUG01");
    EXPECT_NE (arrived->thread, std::this_thread::get_id());

    ctl::unplug (serial);
    auto removed = log.next();
    ASSERT_TRUE (removed.has_value());
    EXPECT_FALSE (removed->arrival);
    EXPECT_EQ (removed->id.instance, "T2PLUG01");

    // A restart under another product ID is a removal and an arrival.
    ctl::plug (serial);
    ASSERT_TRUE (log.next().has_value());
    ctl::setDfuMode (serial, true);
    auto gone = log.next();
    auto back = log.next();
    ASSERT_TRUE (gone && back);
    EXPECT_FALSE (gone->arrival);
    EXPECT_TRUE (back->arrival);
    EXPECT_EQ (back->id.productId, 0x0A);
    detector.reset();
    EXPECT_EQ (log.pending(), 0u);
}

// The bus file changes many times a second while signals move; the watcher reads it at most
// every so often, but the changes of a burst all end up reported, the last one included.
TEST_F (UsbDetectionTest, ABurstOfChangesEndsReportedAsTheBusStands)
{
    auto detector = UsbDetection::create (callback);
    const auto first = ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 }, "burst001");
    const auto second = ctl::plugNew (zsim::Model::tandem6, zsim::currentTandem6Firmware, "burst002");
    for (int i = 0; i < 20; ++i)
        ctl::setSignal (second, 0, -40.0 + i);
    ctl::unplug (first);
    const auto third = ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 }, "burst003");

    // Present at the end: the second and the third unit. Whatever the burst was folded into,
    // arrivals minus removals come to exactly that.
    std::map<std::string, int> count;
    while (count["BURST002"] != 1 || count["BURST003"] != 1 || count["BURST001"] != 0)
    {
        auto e = log.next();
        ASSERT_TRUE (e.has_value()) << "the end of the burst was not reported";
        count[e->id.instance] += e->arrival ? 1 : -1;
    }
    for (const auto& [instance, n] : count)
        EXPECT_TRUE (n == 0 || n == 1) << instance;
}

TEST_F (UsbDetectionTest, HandOffRunsTheCallbackOnTheOwnersThread)
{
    HeldRunner runner;
    auto detector = UsbDetection::create (callback, &runner);
    ctl::plugNew (zsim::Model::tandem6, { 2, 2, 4 }, "T6HANDOFF1");
    ASSERT_TRUE (runner.waitForWork());
    runner.runAll();
    auto e = log.next();
    ASSERT_TRUE (e.has_value());
    EXPECT_EQ (e->thread, std::this_thread::get_id());
    EXPECT_EQ (e->id.productId, 5);
}

TEST_F (UsbDetectionTest, DestroyingDuringAHandOffNeitherDeadlocksNorCallsBack)
{
    HeldRunner runner;
    auto detector = UsbDetection::create (callback, &runner);
    ctl::plugNew (zsim::Model::tandem6, { 2, 2, 4 }, "T6WAITING1");
    // The detection thread now waits for this (the owner's) thread, which destroys it.
    ASSERT_TRUE (runner.waitForWork());
    detector.reset();
    runner.runAll();
    EXPECT_EQ (log.pending(), 0u);
}

// The X library ends a program through exit() when its display goes, with the detector
// still watching the bus: the process ends with that exit code, not aborted by a thread
// left running.
TEST_F (UsbDetectionTest, ExitWhileWatchingEndsWithTheExitCode)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (
        {
            auto detector = UsbDetection::create (callback);
            ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 }, "t2exit01");
            log.next();
            std::exit (3);
        },
        ::testing::ExitedWithCode (3), "");
}

TEST_F (UsbDetectionTest, WindowFailuresReachTheCreator)
{
    struct Case
    {
        void (*inject) (zwin::DWORD);
        const char* text;
    };
    const Case cases[] = {
        { zwin::testing::failNextCreateWindow, "CreateWindowEx() failed [Error: 5]" },
        { zwin::testing::failNextRegisterClass, "RegisterClass() failed [Error: 5]" },
    };
    for (const auto& c : cases)
    {
        c.inject (5);
        EXPECT_EQ (VSL::testing::thrownText<std::runtime_error> ([&] { UsbDetection detector (callback, UsbIds::anyProduct); }), c.text);
    }
    // A later detector works, with the class already registered.
    UsbDetection detector (callback, UsbIds::anyProduct);
}
