#include "app/program/VarselTray.h"

#include "app/program/MainComponent.h"
#include "app/program/MainWindow.h"

#include <X11/Xlib.h>

namespace varsel
{

VarselTray::VarselTray (MainWindow* window) : mainWindow (window) {}

VarselTray::~VarselTray()
{
    stopTimer();
}

void VarselTray::mouseDown (const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown())
    {
        if (mainWindow != nullptr)
        {
            mainWindow->setMinimised (false);
            mainWindow->toFront (true);
        }
        return;
    }
    // The menu opens outside the mouse event.
    startTimer (100);
}

juce::PopupMenu VarselTray::buildMenu()
{
    modelFlags = 0;
    if (mainWindow != nullptr)
        if (auto* content = mainWindow->getMainComponent())
            modelFlags = content->getModelFlags();

    juce::PopupMenu menu;
    if ((modelFlags & 2) != 0)
    {
        menu.addSectionHeader (juce::translate ("TANDEM 6"));
        menu.addItem (showTandem6, juce::translate ("Show mixer panel"));
        menu.addSeparator();
    }
    if ((modelFlags & 1) != 0)
    {
        menu.addSectionHeader (juce::translate ("TANDEM 2"));
        menu.addItem (showTandem2, juce::translate ("Show mixer panel"));
        menu.addSeparator();
    }
    if ((modelFlags & 3) == 0)
    {
        menu.addSectionHeader (juce::translate ("VARSEL ZENTROP"));
        menu.addSeparator();
    }
    menu.addItem (quitItem, juce::translate ("Quit"));
    return menu;
}

void VarselTray::timerCallback()
{
    stopTimer();
    auto menu = buildMenu();
    juce::Component::SafePointer<MainWindow> window (mainWindow);
    menu.showMenuAsync (juce::PopupMenu::Options().withMousePosition(),
                        [window] (int result) { handleMenuResult (result, window.getComponent()); });
}

void VarselTray::handleMenuResult (int result, MainWindow* window)
{
    if (result == quitItem)
    {
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->systemRequestedQuit();
        return;
    }
    if (window == nullptr || (result != showTandem6 && result != showTandem2))
        return;
    const int requestedView = result == showTandem6 ? MainComponent::tandem6View : MainComponent::tandem2View;
    auto* content = window->getMainComponent();
    if (content != nullptr && content->getView() == requestedView)
    {
        window->setMinimised (false);
        window->toFront (true);
    }
    else if (content != nullptr)
    {
        content->createDeviceComponent (requestedView);
    }
}

bool VarselTray::desktopHasTray()
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;
    const auto name = "_NET_SYSTEM_TRAY_S" + std::to_string (DefaultScreen (display));
    const Atom selection = XInternAtom (display, name.c_str(), True);
    const bool hasTray = selection != None && XGetSelectionOwner (display, selection) != None;
    XCloseDisplay (display);
    return hasTray;
}

} // namespace varsel
