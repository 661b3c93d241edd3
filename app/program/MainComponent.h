#pragma once

#include "app/ModelScreen.h"
#include "device/DeviceIdentity.h"
#include "device/VarselDevice.h"
#include "device/driver/UsbDetection.h"
#include "device/driver/VarselDeviceFactory.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace VSL::Tandem6
{
class Tandem6Device;
}
namespace VSL::Tandem2
{
class Tandem2Device;
}

namespace varsel
{

class MainWindow;

// The main window's content: shows the six-channel screen, the two-channel screen or the
// "no device" label, follows the arrival and removal of units and scales the shown screen.
class MainComponent : public juce::Component, public ScreenHost, private juce::Timer
{
public:
    enum View
    {
        none = 0,
        tandem2View = 1,
        tandem6View = 2
    };

    using DeviceList = std::list<std::shared_ptr<VSL::VarselDevice>>;

    struct DeviceLists
    {
        std::unique_ptr<VSL::DeviceFilter> tandem2Finder, tandem6Finder;
        DeviceList tandem2Devices, tandem6Devices;
    };

    // What the content calls outside itself; tests replace parts of it.
    struct Services
    {
        std::function<std::unique_ptr<juce::Component> (VSL::Tandem6::Tandem6Device&, bool)> makeTandem6Screen;
        std::function<std::unique_ptr<juce::Component> (VSL::Tandem2::Tandem2Device&, bool)> makeTandem2Screen;
        // Rebuilds a model's list through its finder; VarselDevice::refreshDevices by default.
        std::function<void (const VSL::DeviceFilter&, DeviceList&)> refreshDevices;
        // Starts the hot-plug detector; null gives none.
        std::function<std::unique_ptr<VSL::UsbDetection> (VSL::UsbDetection::Callback, VSL::CallbackRunner*)> makeDetector;
        // How long an arrival settles before the content looks at the bus.
        int arrivalSettleMs = 5000;

        // The program's own: the real screens, the driver and the detector.
        static Services program();
    };

    explicit MainComponent (MainWindow* window, Services services = Services::program());
    ~MainComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Switches to a model's view (a tray choice). When the model has no unit any more, the
    // shown screen stays.
    void createDeviceComponent (int requestedView);

    int getView() const { return view; }
    juce::Point<int> getBaseSize() const { return { baseWidth, baseHeight }; }
    int getTandem2Count() const { return tandem2Count; }
    int getTandem6Count() const { return tandem6Count; }
    // 2 when six-channel units are counted, plus 1 when two-channel units are.
    int getModelFlags() const { return (tandem6Count != 0 ? 2 : 0) + (tandem2Count != 0 ? 1 : 0); }
    juce::Component* getShownScreen() const;
    float getScale() const { return scale; }
    const juce::Label& getNoDeviceLabel() const { return noDeviceLabel; }

    int countTandem2Devices();
    int countTandem6Devices();
    // Refreshes one model's list through its finder; a failing scan leaves it empty.
    int countDevices (const VSL::DeviceFilter& finder, DeviceList& list);

    // Takes one hot-plug event on the message thread. Events are handled one after another;
    // an arrival waits for the settle time on a timer, so the window stays live meanwhile.
    // Events that come while it waits start the wait anew and are then handled together,
    // as the bus stands once it has been quiet for the settle time.
    void deviceChanged (const VSL::VarselDeviceID& id, bool arrived);
    // True while an arrival settles or events wait.
    bool isHandlingDeviceChange() const { return settling || ! pendingEvents.empty(); }

    void stopUsbDetection() override;
    bool hasUsbDetection() const { return usbDetection != nullptr; }

    // Event code of a hot-plug event: 1 for an arrival, plus 2 for a two-channel product.
    static int eventCode (const VSL::VarselDeviceID& id, bool arrived);

private:
    struct PendingEvent
    {
        VSL::VarselDeviceID id;
        bool arrived;
    };
    class MessageThreadRunner;

    void timerCallback() override;
    void dismissModalComponents();
    std::vector<PendingEvent> collapseBurst (const std::vector<PendingEvent>& burst) const;
    void handleNextEvents();
    void finishArrival (const PendingEvent& event);
    void handleRemoval (const PendingEvent& event);
    void applyBaseSize();
    bool makeScreen (int forView);
    void removeScreen (int ofView);
    bool isShownUnit (const VSL::VarselDeviceID& id, int ofView) const;
    bool showFirstAvailableModel();
    juce::Rectangle<int> displayArea() const;

    Services services;
    std::unique_ptr<juce::Component> tandem6Screen, tandem2Screen;
    VSL::VarselDeviceID tandem6Shown, tandem2Shown;
    int baseWidth = 600, baseHeight = 300;
    int savedWidth[2] { 1304, 773 }, savedHeight[2] { 730, 396 };
    juce::Point<int> savedPosition[2];
    std::unique_ptr<MessageThreadRunner> runner;
    std::unique_ptr<VSL::UsbDetection> usbDetection;
    DeviceLists deviceLists;
    float scale = 1.0f;
    int lastEvent = 0;
    juce::Label noDeviceLabel;
    int tandem2Count = 0, tandem6Count = 0;
    MainWindow* mainWindow = nullptr;
    int view = none;
    bool buildFailed = false;

    std::deque<PendingEvent> pendingEvents;
    bool settling = false;
    PendingEvent settlingEvent;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};

} // namespace varsel
