// The window content against simulated units: which screen it shows for each hot-plug event,
// what a failing screen or a gone unit leaves, and the hot-plug hand-off while it is torn down.
#include "SimFixture.h"

#include "app/ModelScreen.h"
#include "app/program/MainComponent.h"
#include "device/Tandem6Device.h"
#include "device/Tandem2Device.h"
#include "device/UsbIdLists.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace ctl = zsim::control;
using varsel::MainComponent;
using namespace std::chrono_literals;

namespace
{

// A model screen that only counts how often its polling was stopped.
class FakeScreen : public juce::Component, public varsel::ModelScreen
{
public:
    FakeScreen (int w, int h, std::string serial_, int& stops_) : serial (std::move (serial_)), stops (stops_) { setSize (w, h); }
    void stopPolling() override { ++stops; }
    std::string serial;

private:
    int& stops;
};

struct ScreenLog
{
    int stops = 0;
    int failuresLeft = 0; // screens that throw while being built
};

std::string serialOf (VSL::VarselDevice& device)
{
    return device.getDeviceInfo()->serialNumber;
}

VSL::VarselDeviceID idOf (const std::string& serial, std::uint16_t productId)
{
    return { 0x5A17, productId, serial };
}

class MainComponentTest : public zt::test::SimFixture
{
protected:
    MainComponent::Services services()
    {
        auto s = MainComponent::Services::program();
        s.makeDetector = nullptr;
        s.arrivalSettleMs = 0;
        s.makeTandem6Screen = [this] (VSL::Tandem6::Tandem6Device& device, bool) -> std::unique_ptr<juce::Component> {
            if (log.failuresLeft > 0)
            {
                --log.failuresLeft;
                throw std::runtime_error ("transfer failed");
            }
            return std::make_unique<FakeScreen> (1304, 730, serialOf (device), log.stops);
        };
        s.makeTandem2Screen = [this] (VSL::Tandem2::Tandem2Device& device, bool) -> std::unique_ptr<juce::Component> {
            return std::make_unique<FakeScreen> (773, 396, serialOf (device), log.stops);
        };
        return s;
    }

    static std::string shownSerial (const MainComponent& content)
    {
        auto* screen = dynamic_cast<FakeScreen*> (content.getShownScreen());
        return screen != nullptr ? screen->serial : std::string();
    }

    juce::ScopedJuceInitialiser_GUI gui;
    ScreenLog log;
};

} // namespace

TEST_F (MainComponentTest, ShowsTheSixChannelScreenFirstAndTheLabelWithoutUnits)
{
    {
        MainComponent content (nullptr, services());
        EXPECT_EQ (content.getView(), MainComponent::none);
        EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 600, 300));
        EXPECT_TRUE (content.getNoDeviceLabel().isVisible());
        EXPECT_EQ (content.getNoDeviceLabel().getText(), "No VARSEL device connected!");
    }
    const auto t2 = ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
    const auto t6 = ctl::plugNew (zsim::Model::tandem6, { 2, 3, 0 });
    MainComponent content (nullptr, services());
    EXPECT_EQ (content.getView(), MainComponent::tandem6View);
    EXPECT_EQ (shownSerial (content), t6);
    EXPECT_EQ (content.getModelFlags(), 3);
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 1304, 730));
    EXPECT_FALSE (content.getNoDeviceLabel().isVisible());
}

// A window manager can give the window any size; the whole screen stays in it, scaled to fit
// the smaller ratio and centred, whatever the size before.
TEST_F (MainComponentTest, WholeScreenFitsCentredInAnySize)
{
    ctl::plugNew (zsim::Model::tandem6, { 2, 3, 0 });
    MainComponent content (nullptr, services());
    ASSERT_NE (content.getShownScreen(), nullptr);

    struct Case
    {
        int width, height;
    };
    const Case cases[] = { { 1500, 420 }, { 900, 900 }, { 1726, 942 }, { 652, 365 }, { 1304, 730 }, { 2000, 731 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.width) + " x " + std::to_string (c.height));
        content.setSize (c.width, c.height);
        const auto shown = content.getShownScreen()->getBoundsInParent();
        EXPECT_TRUE (content.getLocalBounds().contains (shown)) << shown.toString();
        // It fills one way and is centred the other, to a pixel.
        EXPECT_TRUE (std::abs (shown.getWidth() - c.width) <= 1 || std::abs (shown.getHeight() - c.height) <= 1) << shown.toString();
        EXPECT_LE (std::abs (shown.getX() - (c.width - shown.getRight())), 1) << shown.toString();
        EXPECT_LE (std::abs (shown.getY() - (c.height - shown.getBottom())), 1) << shown.toString();
    }
}

// Each row: units on the bus, then one event; what the content shows after it.
TEST_F (MainComponentTest, FollowsEachHotPlugEventByWhatItConcerns)
{
    enum Unit
    {
        shown6,   // the TANDEM 6 shown at start
        second6,  // another TANDEM 6
        shown2,   // the TANDEM 2 (shown when no TANDEM 6 is there)
        mobile6,  // a TANDEM 6 in its mobile-streaming mode
        otherMaker, // another product of the maker
        streaming2, // a TANDEM 2 in its streaming mode (product 2)
    };
    struct Case
    {
        const char* name;
        bool withSecond6, withTandem2, withTandem6;
        Unit unit;
        bool arrives;
        int view;            // afterwards
        const char* shown;   // which unit's screen: "6", "6b", "2", "2s" or ""
        int tandem6Count, tandem2Count;
        int stops;
    };
    const Case cases[] = {
        { "second TANDEM 6 arrives", false, false, true, second6, true, 2, "6", 2, 0, 0 },
        { "TANDEM 2 arrives beside the TANDEM 6", false, false, true, shown2, true, 2, "6", 1, 1, 0 },
        { "mobile-mode unit arrives", false, false, true, mobile6, true, 2, "6", 1, 0, 0 },
        { "other product arrives", false, false, true, otherMaker, true, 2, "6", 1, 0, 0 },
        { "second TANDEM 6 goes", true, false, true, second6, false, 2, "6", 1, 0, 0 },
        { "mobile-mode unit goes", false, false, true, mobile6, false, 2, "6", 1, 0, 0 },
        { "other product goes", false, false, true, otherMaker, false, 2, "6", 1, 0, 0 },
        { "TANDEM 2 goes while the TANDEM 6 is shown", false, true, true, shown2, false, 2, "6", 1, 0, 0 },
        { "shown TANDEM 6 goes, TANDEM 2 stays", false, true, true, shown6, false, 1, "2", 0, 1, 1 },
        { "shown TANDEM 6 goes, nothing else", false, false, true, shown6, false, 0, "", 0, 0, 1 },
        { "shown TANDEM 6 goes, second one stays", true, false, true, shown6, false, 2, "6b", 1, 0, 1 },
        { "shown TANDEM 6 goes, second one and a TANDEM 2 stay", true, true, true, shown6, false, 1, "2", 1, 1, 1 },
        { "shown TANDEM 2 goes, nothing else", false, true, false, shown2, false, 0, "", 0, 0, 1 },
        { "TANDEM 6 arrives while the TANDEM 2 is shown", false, true, false, shown6, true, 1, "2", 1, 1, 0 },
        { "other product goes while the TANDEM 2 is shown", false, true, false, otherMaker, false, 1, "2", 0, 1, 0 },
        { "TANDEM 6 arrives with nothing shown", false, false, false, shown6, true, 2, "6", 1, 0, 0 },
        { "TANDEM 2 arrives with nothing shown", false, false, false, shown2, true, 1, "2", 0, 1, 0 },
        { "streaming TANDEM 2 arrives with nothing shown", false, false, false, streaming2, true, 1, "2s", 0, 1, 0 },
        { "streaming TANDEM 2 arrives beside the TANDEM 6", false, false, true, streaming2, true, 2, "6", 1, 1, 0 },
        { "shown streaming TANDEM 2 goes, nothing else", false, false, false, streaming2, false, 0, "", 0, 0, 1 },
        { "streaming TANDEM 2 goes while the TANDEM 6 is shown", false, false, true, streaming2, false, 2, "6", 1, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ctl::clearBus();
        log = {};
        std::string serials[6];
        if (c.withTandem6 || (c.unit == shown6 && ! c.arrives))
            serials[shown6] = ctl::plugNew (zsim::Model::tandem6, { 2, 3, 0 });
        if (c.withSecond6)
            serials[second6] = ctl::plugNew (zsim::Model::tandem6, { 2, 3, 0 });
        if (c.withTandem2 || (c.unit == shown2 && ! c.arrives))
            serials[shown2] = ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
        if (c.unit == mobile6 && ! c.arrives)
        {
            serials[mobile6] = ctl::plugNew (zsim::Model::tandem6, { 2, 3, 0 });
            ctl::setMobileStreamingMode (serials[mobile6], true);
        }
        if (c.unit == otherMaker && ! c.arrives)
            serials[otherMaker] = ctl::plugOther (0x5A17, 0x0C);
        if (c.unit == streaming2 && ! c.arrives)
        {
            serials[streaming2] = ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
            ctl::setTandem2StreamingMode (serials[streaming2], true);
        }

        MainComponent content (nullptr, services());

        // The event's unit appears on or leaves the bus, then the event is handled.
        std::uint16_t product = 0;
        switch (c.unit)
        {
            case shown6:
            case second6: product = 5; break;
            case shown2: product = 4; break;
            case mobile6: product = 6; break;
            case otherMaker: product = 0x0C; break;
            case streaming2: product = 2; break;
        }
        std::string& serial = serials[c.unit];
        if (c.arrives)
        {
            if (c.unit == shown2 || c.unit == streaming2)
                serial = ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
            else if (c.unit == otherMaker)
                serial = ctl::plugOther (0x5A17, 0x0C);
            else
                serial = ctl::plugNew (zsim::Model::tandem6, { 2, 3, 0 });
            if (c.unit == mobile6)
                ctl::setMobileStreamingMode (serial, true);
            if (c.unit == streaming2)
                ctl::setTandem2StreamingMode (serial, true);
        }
        else
        {
            ctl::unplug (serial);
        }
        content.deviceChanged (idOf (serial, product), c.arrives);

        EXPECT_EQ (content.getView(), c.view);
        const std::string shownName = c.shown;
        const std::string expected = shownName == "6" ? serials[shown6] : shownName == "6b" ? serials[second6]
                                   : shownName == "2" ? serials[shown2] : shownName == "2s" ? serials[streaming2] : "";
        EXPECT_EQ (shownSerial (content), expected);
        EXPECT_EQ (content.getTandem6Count(), c.tandem6Count);
        EXPECT_EQ (content.getTandem2Count(), c.tandem2Count);
        EXPECT_EQ (log.stops, c.stops);
        EXPECT_EQ (content.getNoDeviceLabel().isVisible(), c.view == MainComponent::none);
        const auto size = content.getView() == 2 ? juce::Point<int> (1304, 730)
                        : content.getView() == 1 ? juce::Point<int> (773, 396)
                                                 : juce::Point<int> (600, 300);
        EXPECT_EQ (content.getBaseSize(), size);
    }
}

TEST_F (MainComponentTest, ScreenThatFailsWhileBeingBuiltLeavesTheLabelAndIsTriedAgainOnTheNextEvent)
{
    const auto t6 = ctl::plugNew (zsim::Model::tandem6, { 2, 3, 0 });
    log.failuresLeft = 1;
    MainComponent content (nullptr, services());
    EXPECT_EQ (content.getView(), MainComponent::none);
    EXPECT_TRUE (content.getNoDeviceLabel().isVisible());
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 600, 300));

    // Any later event of the maker's units retries.
    const auto other = ctl::plugOther (0x5A17, 0x0C);
    content.deviceChanged (idOf (other, 0x0C), true);
    EXPECT_EQ (content.getView(), MainComponent::tandem6View);
    EXPECT_EQ (shownSerial (content), t6);
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 1304, 730));
}

TEST_F (MainComponentTest, TrayChoiceOfAGoneModelKeepsTheShownScreen)
{
    const auto t6 = ctl::plugNew (zsim::Model::tandem6, { 2, 3, 0 });
    const auto t2 = ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
    MainComponent content (nullptr, services());
    ASSERT_EQ (content.getView(), MainComponent::tandem6View);
    auto* screen = content.getShownScreen();

    ctl::unplug (t2);
    content.createDeviceComponent (MainComponent::tandem2View);
    EXPECT_EQ (content.getView(), MainComponent::tandem6View);
    EXPECT_EQ (content.getShownScreen(), screen);
    EXPECT_EQ (log.stops, 0);
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 1304, 730));
    EXPECT_EQ (content.getTandem2Count(), 0);

    // With the unit back, the choice switches and the way back restores the saved size.
    ctl::plug (t2);
    content.setSize (978, 547);
    content.createDeviceComponent (MainComponent::tandem2View);
    EXPECT_EQ (content.getView(), MainComponent::tandem2View);
    EXPECT_EQ (shownSerial (content), t2);
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 773, 396));
    content.createDeviceComponent (MainComponent::tandem6View);
    EXPECT_EQ (shownSerial (content), t6);
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 978, 547));
}

TEST_F (MainComponentTest, ArrivalSettlesOnATimerAndLaterEventsWaitTheirTurn)
{
    auto s = services();
    s.arrivalSettleMs = 100;
    MainComponent content (nullptr, s);
    const auto t6 = ctl::plugNew (zsim::Model::tandem6, { 2, 3, 0 });
    content.deviceChanged (idOf (t6, 5), true);
    // The handler returned without waiting; the screen comes with the timer.
    EXPECT_EQ (content.getView(), MainComponent::none);
    EXPECT_TRUE (content.isHandlingDeviceChange());

    // The unit leaves before the arrival settled: handled after it, in order.
    ctl::unplug (t6);
    content.deviceChanged (idOf (t6, 5), false);
    EXPECT_EQ (content.getView(), MainComponent::none);
    EXPECT_EQ (log.stops, 0);

    ASSERT_TRUE (juce::MessageManager::getInstance()->runDispatchLoopUntil (0) || true);
    for (int i = 0; i < 100 && content.isHandlingDeviceChange(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_FALSE (content.isHandlingDeviceChange());
    // The arrival found no unit (it had gone), so nothing was shown and nothing stopped.
    EXPECT_EQ (content.getView(), MainComponent::none);
    EXPECT_EQ (log.stops, 0);
}

TEST_F (MainComponentTest, ArrivalShowsTheScreenOnceSettled)
{
    auto s = services();
    s.arrivalSettleMs = 100;
    MainComponent content (nullptr, s);
    const auto t2 = ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
    content.deviceChanged (idOf (t2, 4), true);
    EXPECT_EQ (content.getView(), MainComponent::none);
    for (int i = 0; i < 100 && content.isHandlingDeviceChange(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (content.getView(), MainComponent::tandem2View);
    EXPECT_EQ (shownSerial (content), t2);
}

namespace
{

// Passes hand-offs on to the content's runner and tells the test when one is waiting.
class WatchedRunner : public VSL::CallbackRunner
{
public:
    explicit WatchedRunner (VSL::CallbackRunner* inner_) : inner (inner_) {}
    void post (std::function<void()> work) override
    {
        inner->post (std::move (work));
        std::lock_guard lock (mutex);
        posted = true;
        changed.notify_all();
    }
    bool waitForPost()
    {
        std::unique_lock lock (mutex);
        return changed.wait_for (lock, 20s, [this] { return posted; });
    }

private:
    VSL::CallbackRunner* inner;
    std::mutex mutex;
    std::condition_variable changed;
    bool posted = false;
};

// Fails the test run outright when the guarded step does not end: a deadlock never returns.
class Watchdog
{
public:
    explicit Watchdog (const char* what)
    {
        thread = std::thread ([this, what] {
            std::unique_lock lock (mutex);
            if (! changed.wait_for (lock, 30s, [this] { return done; }))
            {
                std::fprintf (stderr, "deadlock: %s did not return\n", what);
                std::_Exit (3);
            }
        });
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock (mutex);
            done = true;
        }
        changed.notify_all();
        thread.join();
    }

private:
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
};

} // namespace

TEST_F (MainComponentTest, StoppingTheDetectorWhileItHandsAnEventOverNeitherDeadlocksNorCallsBack)
{
    for (const bool destroyContent : { true, false })
    {
        SCOPED_TRACE (destroyContent ? "content destroyed" : "detection stopped");
        ctl::clearBus();
        std::unique_ptr<WatchedRunner> watched;
        auto s = services();
        s.makeDetector = [&] (VSL::UsbDetection::Callback callback, VSL::CallbackRunner* runner) {
            watched = std::make_unique<WatchedRunner> (runner);
            return VSL::UsbDetection::create (std::move (callback), watched.get());
        };
        auto content = std::make_unique<MainComponent> (nullptr, s);
        ASSERT_TRUE (content->hasUsbDetection());

        // The detector's thread now waits for the message thread, which does not run.
        const auto t6 = ctl::plugNew (zsim::Model::tandem6, { 2, 3, 0 });
        ASSERT_TRUE (watched->waitForPost());
        {
            Watchdog watchdog ("stopping the detector");
            if (destroyContent)
                content.reset();
            else
                content->stopUsbDetection();
        }
        // The handed-over event finds nobody to call.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
        if (content != nullptr)
        {
            EXPECT_FALSE (content->hasUsbDetection());
            EXPECT_FALSE (content->isHandlingDeviceChange());
            EXPECT_EQ (content->getView(), MainComponent::none);
        }
    }
}

namespace
{

double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

// Runs the message loop until `until` holds or the clock passes `endMs`; whether it held.
bool pumpUntil (double endMs, const std::function<bool()>& until)
{
    while (! until() && nowMs() < endMs)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    return until();
}

// Runs the message loop until the content has nothing left to handle.
bool settle (const MainComponent& content)
{
    return pumpUntil (nowMs() + 10000.0, [&content] { return ! content.isHandlingDeviceChange(); });
}

} // namespace

// An event part-way through the wait starts it anew: the two arrivals are handled a whole
// settle time after the second one, not when the first one's wait would have ended.
TEST_F (MainComponentTest, EventDuringTheSettleWaitStartsTheWholeWaitAgain)
{
    constexpr double settleMs = 600.0;
    auto s = services();
    s.arrivalSettleMs = static_cast<int> (settleMs);
    MainComponent content (nullptr, s);
    const auto handled = [&content] { return content.getView() != MainComponent::none; };

    const auto t6 = ctl::plugNew (zsim::Model::tandem6, { 2, 3, 0 });
    const double first = nowMs();
    content.deviceChanged (idOf (t6, 5), true);
    ASSERT_FALSE (pumpUntil (first + 0.6 * settleMs, handled)) << "the arrival was handled before it settled";

    const auto t2 = ctl::plugNew (zsim::Model::tandem2, { 1, 4, 0 });
    const double second = nowMs();
    content.deviceChanged (idOf (t2, 4), true);

    // Looked at between the end of the first wait and the end of the second, with room on
    // either side: on a busy machine a timer comes late, and a restarted one can come up to
    // a tenth of a second early (the framework's timer thread counts it from its last look
    // at the clock).
    EXPECT_FALSE (pumpUntil (first + 1.3 * settleMs, handled))
        << "handled " << nowMs() - first << " ms after the first event, " << nowMs() - second << " ms after the second";
    EXPECT_TRUE (content.isHandlingDeviceChange());

    ASSERT_TRUE (pumpUntil (second + settleMs + 3000.0, handled)) << "the burst was not handled";
    EXPECT_FALSE (content.isHandlingDeviceChange());
    // Both arrivals taken together: the six-channel screen, the two-channel unit counted.
    EXPECT_EQ (content.getView(), MainComponent::tandem6View);
    EXPECT_EQ (shownSerial (content), t6);
    EXPECT_EQ (content.getTandem6Count(), 1);
    EXPECT_EQ (content.getTandem2Count(), 1);
}

// Two units of the shown model plugged in one after the other are two units, though their
// events name the same product: both are counted beside the shown one, whose screen stays,
// and the model is still offered once both have gone again.
TEST_F (MainComponentTest, TwoUnitsOfTheShownModelArrivingInOneBurstAreBothCounted)
{
    const auto shown = ctl::plugNew (zsim::Model::tandem6, { 2, 3, 0 });
    auto s = services();
    s.arrivalSettleMs = 100;
    MainComponent content (nullptr, s);
    ASSERT_EQ (shownSerial (content), shown);
    juce::Component::SafePointer<juce::Component> screen (content.getShownScreen());

    const auto second = ctl::plugNew (zsim::Model::tandem6, { 2, 3, 0 });
    content.deviceChanged (idOf (second, 5), true);
    const auto third = ctl::plugNew (zsim::Model::tandem6, { 2, 3, 0 });
    content.deviceChanged (idOf (third, 5), true);
    ASSERT_TRUE (settle (content));

    EXPECT_EQ (content.getTandem6Count(), 3);
    EXPECT_EQ (content.getView(), MainComponent::tandem6View);
    EXPECT_NE (screen.getComponent(), nullptr);
    EXPECT_EQ (content.getShownScreen(), screen.getComponent());
    EXPECT_EQ (shownSerial (content), shown);
    EXPECT_EQ (log.stops, 0);

    for (const auto& unit : { second, third })
    {
        ctl::unplug (unit);
        content.deviceChanged (idOf (unit, 5), false);
    }
    ASSERT_TRUE (settle (content));
    EXPECT_EQ (content.getTandem6Count(), 1);
    EXPECT_EQ (content.getModelFlags(), 2) << "the tray no longer offers the shown model";
    EXPECT_EQ (content.getShownScreen(), screen.getComponent());
}

// The shown unit reported as arriving, gone and back within one settle time: its screen
// belongs to the unit as it was before it went, so it ends and a new one is made for the
// unit as it came back.
TEST_F (MainComponentTest, ShownUnitGoneAndBackWithinOneSettleGetsANewScreen)
{
    const auto unit = ctl::plugNew (zsim::Model::tandem6, { 2, 3, 0 });
    auto s = services();
    s.arrivalSettleMs = 100;
    MainComponent content (nullptr, s);
    ASSERT_EQ (shownSerial (content), unit);
    juce::Component::SafePointer<juce::Component> oldScreen (content.getShownScreen());

    content.deviceChanged (idOf (unit, 5), true);
    ctl::unplug (unit);
    content.deviceChanged (idOf (unit, 5), false);
    ctl::plug (unit);
    content.deviceChanged (idOf (unit, 5), true);
    ASSERT_TRUE (settle (content));

    EXPECT_EQ (oldScreen.getComponent(), nullptr) << "the old screen is still there";
    EXPECT_EQ (log.stops, 1);
    EXPECT_EQ (content.getView(), MainComponent::tandem6View);
    ASSERT_NE (content.getShownScreen(), nullptr);
    EXPECT_EQ (shownSerial (content), unit);
    EXPECT_FALSE (content.getNoDeviceLabel().isVisible());
}
