#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

namespace varsel
{

class MainWindow;

// The notification-area icon: a left click brings the window back, a right click opens the
// menu that switches between the model screens and quits the program.
class VarselTray : public juce::SystemTrayIconComponent, private juce::Timer
{
public:
    enum MenuItem
    {
        showTandem6 = 1,
        showTandem2 = 2,
        quitItem = 4
    };

    explicit VarselTray (MainWindow* window);
    ~VarselTray() override;

    void mouseDown (const juce::MouseEvent& event) override;

    // The tray menu as it would open now.
    juce::PopupMenu buildMenu();
    int getModelFlags() const { return modelFlags; }

    static void handleMenuResult (int result, MainWindow* window);

    // Whether the desktop has a notification area to dock an icon in.
    static bool desktopHasTray();

private:
    void timerCallback() override;

    MainWindow* mainWindow = nullptr;
    int modelFlags = 0;
};

} // namespace varsel
