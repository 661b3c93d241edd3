#include "app/program/MainComponent.h"

#include "app/Fonts.h"
#include "app/ZTLookAndFeel.h"
#include "app/program/MainWindow.h"
#include "app/program/ScreenFactories.h"
#include "device/Exceptions.h"
#include "device/Tandem2Device.h"
#include "device/Tandem6Device.h"
#include "device/UsbIdLists.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace varsel
{

namespace
{

constexpr int tandem6Width = 1304, tandem6Height = 730;
constexpr int tandem2Width = 773, tandem2Height = 396;
constexpr int noDeviceWidth = 600, noDeviceHeight = 300;

bool isTandem2Product (std::uint16_t productId)
{
    return productId == 2 || productId == 4 || productId == 0x0A;
}

} // namespace

// Hands the detector's events to the message thread; the detector waits until one is taken.
class MainComponent::MessageThreadRunner : public VSL::CallbackRunner
{
public:
    void post (std::function<void()> work) override { juce::MessageManager::callAsync (std::move (work)); }
};

MainComponent::Services MainComponent::Services::program()
{
    Services s;
    s.makeTandem6Screen = &program::createTandem6Screen;
    s.makeTandem2Screen = &program::createTandem2Screen;
    s.refreshDevices = [] (const VSL::DeviceFilter& finder, DeviceList& list) {
        std::vector<VSL::VarselDeviceID> added, removed;
        VSL::VarselDevice::refreshDevices (finder, list, added, removed);
    };
    s.makeDetector = [] (VSL::UsbDetection::Callback callback, VSL::CallbackRunner* runner) {
        return VSL::UsbDetection::create (std::move (callback), runner);
    };
    return s;
}

MainComponent::MainComponent (MainWindow* window, Services services_)
    : services (std::move (services_)), mainWindow (window)
{
    noDeviceLabel.setText (juce::translate ("No VARSEL device connected!"), juce::dontSendNotification);
    noDeviceLabel.setColour (juce::Label::textColourId, getLookAndFeel().findColour (ZTLookAndFeel::textColourId));
    noDeviceLabel.setFont (juce::Font (getLanguageFontName(), "Bold", 25.0f));
    noDeviceLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (noDeviceLabel);

    const auto area = displayArea();
    const juce::Point<int> centre (area.getX() + area.getWidth() / 2, area.getY() + area.getHeight() / 2);
    savedPosition[0] = centre - juce::Point<int> (tandem6Width / 2, tandem6Height / 2);
    savedPosition[1] = centre - juce::Point<int> (386, 198);

    deviceLists.tandem2Finder = std::make_unique<VSL::DeviceFilter> (VSL::UsbIds::tandem2);
    deviceLists.tandem6Finder = std::make_unique<VSL::DeviceFilter> (VSL::UsbIds::tandem6);

    tandem2Count = countTandem2Devices();
    tandem6Count = countTandem6Devices();

    if (tandem6Count != 0 && makeScreen (tandem6View))
    {
        baseWidth = tandem6Width;
        baseHeight = tandem6Height;
        view = tandem6View;
    }
    else if (tandem2Count != 0 && makeScreen (tandem2View))
    {
        baseWidth = tandem2Width;
        baseHeight = tandem2Height;
        view = tandem2View;
    }
    setSize (static_cast<int> (baseWidth * scale), static_cast<int> (baseHeight * scale));

    if (services.makeDetector)
    {
        runner = std::make_unique<MessageThreadRunner>();
        std::weak_ptr<bool> token = alive;
        usbDetection = services.makeDetector (
            [this, token] (VSL::VarselDeviceID id, bool arrived) {
                // Runs on the message thread through the runner.
                if (token.lock())
                    deviceChanged (id, arrived);
            },
            runner.get());
    }
}

MainComponent::~MainComponent()
{
    *alive = false;
    stopTimer();
    // The detector goes first: its thread may be waiting on a hand-off to this thread.
    usbDetection.reset();
    tandem6Screen.reset();
    tandem2Screen.reset();
}

juce::Rectangle<int> MainComponent::displayArea() const
{
    if (mainWindow != nullptr)
        return mainWindow->getParentMonitorArea();
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return display->userArea;
    return { 0, 0, 1920, 1080 };
}

juce::Component* MainComponent::getShownScreen() const
{
    if (tandem6Screen != nullptr)
        return tandem6Screen.get();
    return tandem2Screen.get();
}

int MainComponent::countDevices (const VSL::DeviceFilter& finder, DeviceList& list)
{
    list.clear();
    try
    {
        services.refreshDevices (finder, list);
    }
    catch (const VSL::Exceptions::USBBackendException&)
    {
        list.clear();
    }
    return static_cast<int> (list.size());
}

int MainComponent::countTandem2Devices()
{
    return countDevices (*deviceLists.tandem2Finder, deviceLists.tandem2Devices);
}

int MainComponent::countTandem6Devices()
{
    return countDevices (*deviceLists.tandem6Finder, deviceLists.tandem6Devices);
}

bool MainComponent::makeScreen (int forView)
{
    auto& list = forView == tandem6View ? deviceLists.tandem6Devices : deviceLists.tandem2Devices;
    if (list.empty())
        return false;
    auto& device = list.front();
    std::unique_ptr<juce::Component> screen;
    try
    {
        const bool applicationMode = device->getBackend() == nullptr || ! device->getBackend()->isInDfuMode();
        if (forView == tandem6View)
        {
            if (auto* t6 = dynamic_cast<VSL::Tandem6::Tandem6Device*> (device.get()); t6 != nullptr && services.makeTandem6Screen)
                screen = services.makeTandem6Screen (*t6, applicationMode);
        }
        else if (auto* t2 = dynamic_cast<VSL::Tandem2::Tandem2Device*> (device.get()); t2 != nullptr && services.makeTandem2Screen)
        {
            screen = services.makeTandem2Screen (*t2, applicationMode);
        }
    }
    catch (const std::exception& e)
    {
        // A unit that fails while its screen is being built (its first full sync) leaves the
        // label up; the next device event tries again.
        spdlog::error ("Could not show the device: {}", e.what());
        buildFailed = true;
        noDeviceLabel.setVisible (true);
        return false;
    }
    if (screen == nullptr)
        return false;

    buildFailed = false;
    noDeviceLabel.setVisible (false);
    screen->setTransform (juce::AffineTransform::scale (scale));
    addAndMakeVisible (*screen);
    // The shown unit by its whole serial, as hot-plug events name it.
    auto shown = device->getId();
    try
    {
        if (const auto info = device->getDeviceInfo(); info && ! info->serialNumber.empty())
            shown.instance = info->serialNumber;
    }
    catch (const std::exception&)
    {
    }
    if (forView == tandem6View)
    {
        tandem6Shown = shown;
        tandem6Screen = std::move (screen);
    }
    else
    {
        tandem2Shown = shown;
        tandem2Screen = std::move (screen);
    }
    return true;
}

void MainComponent::removeScreen (int ofView)
{
    auto& screen = ofView == tandem6View ? tandem6Screen : tandem2Screen;
    if (screen == nullptr)
        return;
    if (auto* modelScreen = dynamic_cast<ModelScreen*> (screen.get()))
        modelScreen->stopPolling();
    screen.reset();
}

bool MainComponent::isShownUnit (const VSL::VarselDeviceID& id, int ofView) const
{
    const auto& shown = ofView == tandem6View ? tandem6Shown : tandem2Shown;
    return id.vendorId == shown.vendorId && id.productId == shown.productId
        && VSL::matchInstance (id.instance, shown.instance) != VSL::InstanceMatch::none;
}

int MainComponent::eventCode (const VSL::VarselDeviceID& id, bool arrived)
{
    return (arrived ? 1 : 0) + (isTandem2Product (id.productId) ? 2 : 0);
}

void MainComponent::deviceChanged (const VSL::VarselDeviceID& id, bool arrived)
{
    pendingEvents.push_back ({ id, arrived });
    if (settling)
    {
        // Units still coming and going: the bus is looked at once it has been quiet for the
        // whole settle time, so a burst of events costs one wait, not one per arrival.
        startTimer (services.arrivalSettleMs);
        return;
    }
    handleNextEvents();
}

void MainComponent::dismissModalComponents()
{
    while (auto* modal = juce::Component::getCurrentlyModalComponent())
    {
        const int before = juce::ModalComponentManager::getInstance()->getNumModalComponents();
        modal->exitModalState (0);
        if (juce::ModalComponentManager::getInstance()->getNumModalComponents() >= before)
            break;
    }
    juce::PopupMenu::dismissAllActiveMenus();
}

std::vector<MainComponent::PendingEvent> MainComponent::collapseBurst (const std::vector<PendingEvent>& burst) const
{
    // Per unit (as its events name it), in the order the units first appear, what its first
    // and last events together say: gone, arrived, gone and back, or came and went again.
    // The shown unit that went at any time in between has a stale screen: it goes first.
    const auto sameUnit = [] (const PendingEvent& a, const PendingEvent& b) {
        return a.id.vendorId == b.id.vendorId && a.id.productId == b.id.productId && a.id.instance == b.id.instance;
    };
    std::vector<PendingEvent> result;
    std::vector<bool> taken (burst.size(), false);
    for (std::size_t i = 0; i < burst.size(); ++i)
    {
        if (taken[i])
            continue;
        const auto& first = burst[i];
        const PendingEvent* last = &first;
        bool wentMeanwhile = false;
        for (std::size_t j = i; j < burst.size(); ++j)
            if (sameUnit (burst[j], first))
            {
                taken[j] = true;
                last = &burst[j];
                wentMeanwhile = wentMeanwhile || ! burst[j].arrived;
            }
        if (first.arrived && last->arrived && wentMeanwhile && (view == tandem6View || view == tandem2View) && isShownUnit (first.id, view))
            result.push_back ({ first.id, false });
        result.push_back (first);
        if (last->arrived != first.arrived)
            result.push_back (*last);
        else if (first.arrived)
            result.back() = *last;
    }
    return result;
}

void MainComponent::handleNextEvents()
{
    while (! settling && ! pendingEvents.empty())
    {
        const auto event = pendingEvents.front();
        pendingEvents.pop_front();
        lastEvent = eventCode (event.id, event.arrived);
        dismissModalComponents();

        if (event.arrived)
        {
            if (services.arrivalSettleMs > 0)
            {
                settling = true;
                settlingEvent = event;
                startTimer (services.arrivalSettleMs);
                return;
            }
            finishArrival (event);
        }
        else
        {
            handleRemoval (event);
        }
    }
}

void MainComponent::timerCallback()
{
    stopTimer();
    settling = false;
    // Everything that came while the arrival settled is over by now: handle it as the bus
    // stands, without another wait.
    std::vector<PendingEvent> burst { settlingEvent };
    burst.insert (burst.end(), pendingEvents.begin(), pendingEvents.end());
    pendingEvents.clear();
    if (burst.size() > 1)
        dismissModalComponents();
    for (const auto& event : collapseBurst (burst))
    {
        lastEvent = eventCode (event.id, event.arrived);
        if (event.arrived)
            finishArrival (event);
        else
            handleRemoval (event);
    }
    handleNextEvents();
}

void MainComponent::finishArrival (const PendingEvent& event)
{
    const int code = eventCode (event.id, event.arrived);
    const bool tandem6Product = VSL::UsbIdList::contains (VSL::UsbIds::tandem6, event.id.vendorId, event.id.productId);
    if (view == tandem6View || view == tandem2View)
    {
        // While a screen is shown, arrivals only add to what the tray offers.
        if (code == 3)
            ++tandem2Count;
        else if (tandem6Product)
            ++tandem6Count;
        return;
    }

    if (buildFailed)
    {
        showFirstAvailableModel();
    }
    else if (code == 1)
    {
        tandem6Count = countTandem6Devices();
        if (tandem6Count != 0 && makeScreen (tandem6View))
        {
            scale = 1.0f;
            baseWidth = tandem6Width;
            baseHeight = tandem6Height;
            view = tandem6View;
        }
    }
    else
    {
        tandem2Count = countTandem2Devices();
        if (tandem2Count != 0 && makeScreen (tandem2View))
        {
            scale = 1.0f;
            baseWidth = tandem2Width;
            baseHeight = tandem2Height;
            view = tandem2View;
        }
    }
    applyBaseSize();
}

bool MainComponent::showFirstAvailableModel()
{
    tandem6Count = countTandem6Devices();
    if (tandem6Count != 0 && makeScreen (tandem6View))
    {
        scale = 1.0f;
        baseWidth = tandem6Width;
        baseHeight = tandem6Height;
        view = tandem6View;
        return true;
    }
    tandem2Count = countTandem2Devices();
    if (tandem2Count != 0 && makeScreen (tandem2View))
    {
        scale = 1.0f;
        baseWidth = tandem2Width;
        baseHeight = tandem2Height;
        view = tandem2View;
        return true;
    }
    return false;
}

void MainComponent::handleRemoval (const PendingEvent& event)
{
    const int code = eventCode (event.id, event.arrived);
    const bool tandem6Product = VSL::UsbIdList::contains (VSL::UsbIds::tandem6, event.id.vendorId, event.id.productId);

    // The shown model and the other one, as the removal concerns them.
    const int shownView = view;
    if (shownView == tandem6View || shownView == tandem2View)
    {
        const bool removedIsShownModel = (shownView == tandem6View) ? (code == 0) : (code == 2);
        if (! removedIsShownModel || ! isShownUnit (event.id, shownView))
        {
            // Another unit went; the shown screen stays.
            if (code == 2)
                tandem2Count = juce::jmax (0, tandem2Count - 1);
            else if (tandem6Product)
                tandem6Count = juce::jmax (0, tandem6Count - 1);
            return;
        }

        removeScreen (shownView);
        view = none;
        const int otherView = shownView == tandem6View ? tandem2View : tandem6View;
        if (shownView == tandem6View)
            tandem6Count = juce::jmax (0, tandem6Count - 1);
        else
            tandem2Count = juce::jmax (0, tandem2Count - 1);

        // A model's units counted afresh; with any, its screen is made and shown.
        const auto showModel = [this] (int model) {
            const int count = model == tandem2View ? (tandem2Count = countTandem2Devices()) : (tandem6Count = countTandem6Devices());
            if (count == 0 || ! makeScreen (model))
                return false;
            scale = 1.0f;
            baseWidth = model == tandem2View ? tandem2Width : tandem6Width;
            baseHeight = model == tandem2View ? tandem2Height : tandem6Height;
            view = model;
            return true;
        };
        // Without the other model, another unit of the removed one takes its place, as the
        // tray's choice of that model would: a desktop without a tray has no other way to it.
        if (! showModel (otherView) && ! showModel (shownView))
        {
            noDeviceLabel.setVisible (true);
            baseWidth = noDeviceWidth;
            baseHeight = noDeviceHeight;
        }
    }
    else if (buildFailed)
    {
        showFirstAvailableModel();
    }
    applyBaseSize();
}

void MainComponent::applyBaseSize()
{
    if (mainWindow != nullptr)
        mainWindow->updateConstrainer (baseWidth, baseHeight);
    setSize (static_cast<int> (baseWidth * scale), static_cast<int> (baseHeight * scale));
    resized();
    if (mainWindow != nullptr)
        mainWindow->keepOnDisplay();
}

void MainComponent::createDeviceComponent (int requestedView)
{
    if (requestedView != tandem6View && requestedView != tandem2View)
        return;
    if (requestedView == view)
        return;

    // Look for the requested model first: with no unit of it left, the shown screen stays.
    const int count = requestedView == tandem6View ? (tandem6Count = countTandem6Devices()) : (tandem2Count = countTandem2Devices());
    if (count == 0)
        return;

    const int oldView = view;
    const int oldIndex = oldView == tandem6View ? 0 : 1;
    const int newIndex = requestedView == tandem6View ? 0 : 1;
    const int currentWidth = getWidth(), currentHeight = getHeight();
    const auto windowPosition = mainWindow != nullptr ? mainWindow->getPosition() : juce::Point<int>();

    if (! makeScreen (requestedView))
        return;

    if (oldView != none)
    {
        removeScreen (oldView);
        savedWidth[oldIndex] = currentWidth;
        savedHeight[oldIndex] = currentHeight;
        savedPosition[oldIndex] = windowPosition;
    }
    view = requestedView;
    baseWidth = requestedView == tandem6View ? tandem6Width : tandem2Width;
    baseHeight = requestedView == tandem6View ? tandem6Height : tandem2Height;

    if (mainWindow != nullptr)
    {
        mainWindow->setTopLeftPosition (savedPosition[newIndex]);
        mainWindow->updateConstrainer (savedWidth[newIndex], savedHeight[newIndex]);
    }
    setSize (savedWidth[newIndex], savedHeight[newIndex]);
    resized();
    if (mainWindow != nullptr)
        mainWindow->keepOnDisplay();
}

void MainComponent::stopUsbDetection()
{
    usbDetection.reset();
}

void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (ZTLookAndFeel::windowBackgroundColourId));
}

void MainComponent::resized()
{
    const int w = getWidth(), h = getHeight();
    // Where the window keeps the view's shape both ratios agree, to a pixel's rounding. A window
    // manager can give it any size (maximised, tiled, or as another program asked): the smaller
    // ratio keeps the whole view in sight, centred, with the window's background around it.
    scale = std::min (static_cast<float> (w) / static_cast<float> (baseWidth),
                      static_cast<float> (h) / static_cast<float> (baseHeight));
    const auto spareX = static_cast<float> (w) - static_cast<float> (baseWidth) * scale;
    const auto spareY = static_cast<float> (h) - static_cast<float> (baseHeight) * scale;

    if (auto* screen = getShownScreen())
    {
        noDeviceLabel.setVisible (false);
        screen->setTransform (juce::AffineTransform::scale (scale).translated (std::floor (std::max (0.0f, spareX) / 2.0f),
                                                                               std::floor (std::max (0.0f, spareY) / 2.0f)));
    }
    else
    {
        noDeviceLabel.setBounds (getLocalBounds());
        noDeviceLabel.setVisible (true);
    }
}

} // namespace varsel
