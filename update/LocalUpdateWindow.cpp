#include "update/LocalUpdateWindow.h"

#include "app/Fonts.h"
#include "app/ZTLookAndFeel.h"
#include "update/Update.h"
#include "update/UpdatePages.h"

namespace varsel::component
{

UpdateComponent::UpdateComponent()
    : progressBar (std::make_shared<juce::ProgressBar> (progressValue)),
      titleLabel (std::make_shared<juce::Label> (juce::String(), TRANS ("Updating"))),
      messageLabel (std::make_shared<juce::Label> (juce::String(), TRANS (update::texts::doNotUnplug))),
      button (std::make_shared<VarselTextButton> (1, juce::String(), makeFont (13.0f))),
      percentLabel (std::make_shared<juce::Label> (juce::String(), "0%"))
{
    logo.setImage (update::updateLogo(), juce::RectanglePlacement::centred);
    button->setFont (makeBoldFont (14.0f));
    button->setButtonText (TRANS ("Relaunch app"));
    button->onClick = [this] { relaunchRequested = true; };
    progressBar->setPercentageDisplay (false);

    for (juce::Component* child : { (juce::Component*) progressBar.get(), (juce::Component*) titleLabel.get(),
                                    (juce::Component*) messageLabel.get(), (juce::Component*) &logo,
                                    (juce::Component*) button.get(), (juce::Component*) percentLabel.get() })
        addAndMakeVisible (child);
}

UpdateComponent::~UpdateComponent() = default;

void UpdateComponent::paint (juce::Graphics& g)
{
    update::paintPageBackground (*this, g);
}

void UpdateComponent::resized()
{
    const auto accent = getLookAndFeel().findColour (ZTLookAndFeel::accentColourId);
    progressBar->setBounds (99, 48, 295, 8);
    progressBar->setColour (juce::ProgressBar::backgroundColourId, juce::Colours::white);
    progressBar->setColour (juce::ProgressBar::foregroundColourId, accent);
    titleLabel->setBounds (94, 22, 220, 25);
    titleLabel->setFont (update::pageTitleFont());
    messageLabel->setBounds (95, 74, 485, 50);
    messageLabel->setFont (makeFont (14.0f));
    percentLabel->setBounds (95, 58, 60, 25);
    percentLabel->setFont (makeFont (14.0f));
    logo.setBounds (24, 22, 48, 48);
    button->setBounds (258, 134, 152, 32);
    button->setVisible (false);
}

} // namespace varsel::component

namespace varsel::update
{

LocalUpdateWindow::LocalUpdateWindow (const juce::String&, VSL::VarselDevice* device, const juce::String& path,
                                      component::DeviceRoot* root)
{
    page = std::make_unique<component::UpdateComponent>();
    showPage (page.get(), false);
    startTimer (200);

    std::shared_ptr<VSL::VarselDevice> keepAlive;
    if (auto* host = ScreenLink (root).host())
        if (auto shared = host->getSharedDevice(); shared.get() == device)
            keepAlive = std::move (shared);
    thread = std::make_unique<component::UpdateThread> (path, device, &progress, &result, juce::String(),
                                                        std::move (keepAlive));
    thread->startThread();
}

LocalUpdateWindow::~LocalUpdateWindow()
{
    stopTimer();
    thread.reset();
    clearContentComponent();
}

void LocalUpdateWindow::timerCallback()
{
    if (thread != nullptr && thread->isThreadRunning())
    {
        const int percent = juce::jlimit (0, 100, progress.load());
        page->progressValue = percent / 100.0;
        page->percentLabel->setText (juce::String (percent) + "%", juce::dontSendNotification);
        return;
    }

    if (thread != nullptr)
    {
        thread.reset();
        if (result == "OK")
        {
            page->progressValue = 1.0;
            page->percentLabel->setText ("100%", juce::dontSendNotification);
        }
        else
        {
            page->messageLabel->setText (TRANS (result), juce::dontSendNotification);
            page->button->setButtonText (TRANS ("Close"));
        }
        page->button->setVisible (true);
        return;
    }

    if (page->relaunchRequested)
    {
        stopTimer();
        closeWindowOf (*page);
        relaunchProgram();
    }
}

} // namespace varsel::update
