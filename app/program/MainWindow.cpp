#include "app/program/MainWindow.h"

#include "app/AppSettings.h"
#include "controls/Artwork.h"
#include "app/Fonts.h"
#include "app/Translations.h"
#include "app/program/MainComponent.h"
#include "app/program/VarselCustomConstrainer.h"
#include "app/program/VarselTray.h"
#include "app/program/WindowSizeHints.h"

namespace varsel
{

MainWindow::MainWindow (const juce::String& title)
    : juce::DocumentWindow (title,
                            juce::Desktop::getInstance().getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                            juce::DocumentWindow::closeButton, false)
{
    loadTranslations();

    auto* content = new MainComponent (this);
    setUsingNativeTitleBar (true);
    setContentOwned (content, true);

    updateSizeLimits();
    centreWithSize (limits.targetWidth, limits.targetHeight);
    setResizable (true, true);
    // One native window, made once its title bar and frame are settled: the framework makes
    // a window anew for each of those changes and shows each new one, so a window made
    // earlier would appear and vanish while the program starts, taking input sent to it.
    addToDesktop();

    juce::BorderSize<int> frame;
    if (auto* peer = getPeer())
        if (const auto frameSize = peer->getFrameSizeIfPresent())
            frame = *frameSize;
    constrainer = std::make_unique<VarselCustomConstrainer> (frame);
    constrainer->setFixedAspectRatio (limits.targetHeight > 0 ? double (limits.targetWidth) / double (limits.targetHeight) : 0.0);
    aspectWidth = limits.targetWidth;
    aspectHeight = limits.targetHeight;
    applyLimitsToConstrainer();
    setConstrainer (constrainer.get());

    const auto icon = artwork::picture ("shell_window_icon");
    if (! icon.images.empty())
        setIcon (icon.images.back());

    startTimer (500);
    setVisible (true);

    if (VarselTray::desktopHasTray())
    {
        tray = std::make_unique<VarselTray> (this);
        const auto trayIcon = artwork::picture ("shell_tray_icon");
        tray->setIconImage (trayIcon.images.empty() ? juce::Image() : trayIcon.images.front(), {});
        tray->setIconTooltip ("VARSEL ZENTROP");
    }
}

MainWindow::~MainWindow()
{
    forgetWindowSizeRules (*this);
    tray.reset();
    setConstrainer (nullptr);
    constrainer.reset();
    stopTimer();
}

MainComponent* MainWindow::getMainComponent() const
{
    return dynamic_cast<MainComponent*> (getContentComponent());
}

void MainWindow::loadTranslations()
{
    const auto language = getUserLanguageCode();
    const auto folder = AppSettings::getSettingsFolder();
    if (folder == juce::File())
        return;
    const auto file = folder.getChildFile ("translations").getChildFile (language + ".txt");
    if (file.existsAsFile())
        juce::LocalisedStrings::setCurrentMappings (varsel::loadTranslations (file.loadFileAsString()).release());
}

void MainWindow::applyLimitsToConstrainer()
{
    if (constrainer != nullptr)
        constrainer->setSizeLimits (limits.minimumWidth, limits.minimumHeight, limits.maximumWidth, limits.maximumHeight);
    announceSizeRules();
}

void MainWindow::announceSizeRules()
{
    // The constrainer only sees sizes the program sets; a window manager that honours these
    // keeps a corner dragged by the user within the same limits and shape.
    if (constrainer == nullptr)
        return;
    WindowSizeRules rules;
    rules.minimumWidth = constrainer->getMinimumWidth();
    rules.minimumHeight = constrainer->getMinimumHeight();
    rules.maximumWidth = constrainer->getMaximumWidth();
    rules.maximumHeight = constrainer->getMaximumHeight();
    rules.aspectWidth = aspectWidth;
    rules.aspectHeight = aspectHeight;
    announceWindowSizeRules (*this, rules);
}


void MainWindow::updateSizeLimits()
{
    const auto area = getParentMonitorArea();
    displayWidth = area.getWidth();
    displayHeight = area.getHeight();

    int targetWidth = 600, targetHeight = 300;
    if (auto* content = getMainComponent())
    {
        targetWidth = content->getWidth();
        targetHeight = content->getHeight();
        if (restorePending)
        {
            restorePending = false;
            targetWidth = content->getBaseSize().x;
            targetHeight = content->getBaseSize().y;
            setBounds (getX(), getY(), targetWidth, targetHeight);
        }
    }
    limits = computeSizeLimits (displayWidth, displayHeight, targetWidth, targetHeight);
}

void MainWindow::updateConstrainer (int newWidth, int newHeight)
{
    if (constrainer != nullptr)
        constrainer->setFixedAspectRatio (newWidth > 0 && newHeight > 0 ? double (newWidth) / double (newHeight) : 0.0);
    aspectWidth = newWidth;
    aspectHeight = newHeight;
    const auto area = getParentMonitorArea();
    displayWidth = area.getWidth();
    displayHeight = area.getHeight();
    limits = computeSizeLimits (displayWidth, displayHeight, newWidth, newHeight);
    applyLimitsToConstrainer();
}

void MainWindow::keepOnDisplay()
{
    if (auto* content = getMainComponent())
        if (content->getWidth() > limits.maximumWidth || content->getHeight() > limits.maximumHeight)
            content->setSize (limits.maximumWidth, limits.maximumHeight);

    // The frame a window manager puts around the window counts as part of it.
    juce::BorderSize<int> frame;
    if (auto* peer = getPeer())
        if (const auto frameSize = peer->getFrameSizeIfPresent())
            frame = *frameSize;
    const auto outer = frame.addedTo (getBounds());
    const auto placed = outer.constrainedWithin (getParentMonitorArea());
    if (placed.getPosition() != outer.getPosition())
        setTopLeftPosition (getPosition() + (placed.getPosition() - outer.getPosition()));
}

void MainWindow::closeButtonPressed()
{
    // Without a notification area nothing else could end the program.
    if (tray == nullptr)
    {
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->systemRequestedQuit();
        return;
    }
    setMinimised (true);
    restorePending = true;
    if (auto* content = getMainComponent())
        lastView = content->getView();
}

void MainWindow::timerCallback()
{
    auto* content = getMainComponent();
    if (auto* peer = getPeer(); peer != nullptr && peer->isMinimised())
    {
        if (content != nullptr && content->getView() != lastView)
        {
            viewChanged = true;
            lastView = content->getView();
        }
        return;
    }
    if (sizingDue)
    {
        stopTimer();
        sizingDue = false;
        updateSizeLimits();
        applyLimitsToConstrainer();
        setBounds (getX(), getY(), limits.targetWidth, limits.targetHeight);
        startTimer (500);
    }
    else
    {
        const auto area = getParentMonitorArea();
        if ((area.getWidth() != displayWidth || area.getHeight() != displayHeight) && ! viewChanged)
        {
            sizingDue = true;
            startTimer (1000);
        }
    }
    if (restorePending && viewChanged)
    {
        viewChanged = false;
        sizingDue = true;
        startTimer (10);
    }
}

} // namespace varsel
