#include "app/program/ZentropApplication.h"

#include "app/AppSettings.h"
#include "app/InstanceToken.h"
#include "app/program/DocumentsSetup.h"
#include "app/program/QuitSignals.h"

#include <cstdio>

namespace varsel
{

juce::String ZentropApplication::instanceLockName()
{
    return instanceLockName (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}));
}

juce::String ZentropApplication::instanceLockName (const juce::String& display)
{
    // Named by the token within one desktop session (the X display), as a session-local
    // named lock would be: two desktops on one machine each run their own copy. One desktop
    // has many spellings (":0", ":0.0", "unix:0", "localhost:0"): only its number counts,
    // without the host part before the colon and the screen number after the dot.
    auto number = display.trim();
    if (number.containsChar (':'))
        number = number.fromLastOccurrenceOf (":", false, false).upToFirstOccurrenceOf (".", false, false);
    if (number.isNotEmpty() && number.containsOnly ("0123456789"))
    {
        // ":00" is display 0 as well.
        number = number.trimCharactersAtStart ("0");
        if (number.isEmpty())
            number = "0";
    }
    return juce::String (instanceToken) + "@" + number.replaceCharacters ("/\\", "__");
}

ZentropApplication::ZentropApplication() : instanceLock (instanceLockName()) {}

ZentropApplication::~ZentropApplication()
{
    if (lookAndFeel != nullptr)
        juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
    lookAndFeel.reset();
    mainWindow.reset();
}

const juce::String ZentropApplication::getApplicationName()
{
    return juce::translate ("VARSEL ZENTROP");
}

const juce::String ZentropApplication::getApplicationVersion()
{
    return "5.1.1";
}

bool ZentropApplication::moreThanOneInstanceAllowed()
{
    return true;
}

bool ZentropApplication::commandLineIsInstanceToken (const juce::StringArray& arguments)
{
    // The whole command line, compared exactly: one argument that is the token and nothing else.
    return arguments.size() == 1 && arguments[0] == juce::String (instanceToken);
}

void ZentropApplication::initialise (const juce::String&)
{
    lookAndFeel = std::make_unique<ZTLookAndFeel>();
    juce::Desktop::getInstance().setDefaultLookAndFeel (lookAndFeel.get());

    // Without a display there is nothing to show the window on; the framework would hand
    // the window an empty list of monitors.
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        std::fprintf (stderr, "VARSEL ZENTROP: cannot open the display \"%s\"\n",
                      juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).toRawUTF8());
        setApplicationReturnValue (1);
        quit();
        return;
    }

    lockEntered = instanceLock.enter (0);
    if (! lockEntered && ! commandLineIsInstanceToken (getCommandLineParameterArray()))
    {
        // Another copy drives the units: leave before opening any of them.
        quit();
        return;
    }

    installQuitSignals ([this] { systemRequestedQuit(); });
    setUpDocumentsFolder();
    mainWindow = std::make_unique<MainWindow> (getApplicationName());
}

void ZentropApplication::shutdown()
{
    removeQuitSignals();
    if (lockEntered)
    {
        instanceLock.exit();
        lockEntered = false;
    }
    mainWindow.reset();
    AppSettings::deleteInstance();
}

void ZentropApplication::systemRequestedQuit()
{
    quit();
}

juce::JUCEApplicationBase* createApplication()
{
    return new ZentropApplication();
}

} // namespace varsel
