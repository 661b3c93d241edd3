#pragma once

#include "app/program/SizeLimits.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace varsel
{

class MainComponent;
class VarselTray;
class VarselCustomConstrainer;

// The program's only top-level window: loads the translation, hosts the content, keeps the
// window's size within the display's limits at the shown view's aspect ratio, and owns the
// tray icon. Closing it minimises it while a tray holds "Quit"; without a tray it quits.
class MainWindow : public juce::DocumentWindow, private juce::Timer
{
public:
    explicit MainWindow (const juce::String& title);
    ~MainWindow() override;

    void closeButtonPressed() override;

    void updateSizeLimits();
    void updateConstrainer (int newWidth, int newHeight);
    // After the content changed its view: a size beyond the display's limits comes down to
    // them, and the window moves back onto the display when the new size took it past an edge.
    void keepOnDisplay();

    MainComponent* getMainComponent() const;
    VarselTray* getTray() const { return tray.get(); }
    VarselCustomConstrainer* getCustomConstrainer() const { return constrainer.get(); }
    const SizeLimits& getLimits() const { return limits; }

    // Reads the translation of the user's language from the Documents folder, when there is one.
    static void loadTranslations();

private:
    void timerCallback() override;
    void applyLimitsToConstrainer();
    void announceSizeRules();

    bool sizingDue = false;
    int displayWidth = 0, displayHeight = 0;
    SizeLimits limits;
    std::unique_ptr<VarselTray> tray;
    std::unique_ptr<VarselCustomConstrainer> constrainer;
    bool restorePending = false;
    bool viewChanged = false;
    int lastView = 0;
    // The shape of the shown view, as the constrainer keeps it.
    int aspectWidth = 0, aspectHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};

} // namespace varsel
