#pragma once

#include "app/ZTLookAndFeel.h"
#include "app/program/MainWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace varsel
{

// The program's application object: look-and-feel, single-instance lock and main window.
class ZentropApplication : public juce::JUCEApplication
{
public:
    ZentropApplication();
    ~ZentropApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;
    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;

    MainWindow* getMainWindow() const { return mainWindow.get(); }
    bool holdsInstanceLock() const { return lockEntered; }

    // Whether a copy that found the lock taken may run: only with exactly the token.
    static bool commandLineIsInstanceToken (const juce::StringArray& arguments);
    // Name of the single-instance lock, for this process's display or for the one given.
    static juce::String instanceLockName();
    static juce::String instanceLockName (const juce::String& display);

private:
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<ZTLookAndFeel> lookAndFeel;
    juce::InterProcessLock instanceLock;
    bool lockEntered = false;
};

juce::JUCEApplicationBase* createApplication();

} // namespace varsel
