#include "tandem2/PowerCycleWindow.h"

#include "tandem2/Tandem2Component.h"

#include <app/Fonts.h>
#include <app/ZTLookAndFeel.h>
#include <controls/Artwork.h>
#include <controls/Windows.h>
#include <device/Tandem2Device.h>

namespace varsel::component::tandem2
{

int PowerCycleComponent::tickCounter = 0;

PowerCycleComponent::PowerCycleComponent (DeviceRoot* root, int mode, const juce::String& text)
    : DeviceRootReferrer (root), wantedMode (mode), screen (asTandem2Component (root))
{
    icon.setImagePlacement (juce::RectanglePlacement::centred);

    okButton = std::make_shared<VarselTextButton> (1, juce::String(), makeFont (13.0f));
    okButton->onClick = [this] { applyDeviceMode(); };
    cancelButton = std::make_shared<VarselTextButton> (0, juce::String(), makeFont (13.0f));
    cancelButton->onClick = [this] { onCancel(); };

    messageLabel = std::make_unique<juce::Label>();
    messageLabel->setText (text, juce::dontSendNotification);
    messageLabel->setFont (makeFont (14.0f));
    messageLabel->setColour (juce::Label::textColourId, findColour (ZTLookAndFeel::textColourId));

    showMessage = [] (const juce::String& message) {
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, juce::translate ("macOS streaming mode"), message);
    };

    okButton->setButtonText (juce::translate ("OK"));
    cancelButton->setButtonText (juce::translate ("Cancel"));

    const auto picture = artwork::picture ("t2_powercycle");
    if (! picture.images.empty())
        icon.setImage (picture.images.back());

    addAndMakeVisible (icon);
    addAndMakeVisible (*messageLabel);

    progressBar = std::make_unique<juce::ProgressBar> (progress);
    progressBar->setColour (juce::ProgressBar::backgroundColourId, juce::Colours::white);
    progressBar->setColour (juce::ProgressBar::foregroundColourId, findColour (ZTLookAndFeel::accentColourId));
    progressBar->setPercentageDisplay (false);
    addAndMakeVisible (*progressBar);

    setSize (350, 160);
    startTimer (tickMs);
}

PowerCycleComponent::~PowerCycleComponent()
{
    stopTimer();
}

void PowerCycleComponent::timerCallback()
{
    ++tickCounter;
    if (tickCounter < waitTicks)
    {
        progress = (double) tickCounter / (double) waitTicks;
        return;
    }

    progressBar->setVisible (false);
    addAndMakeVisible (*okButton);
    addAndMakeVisible (*cancelButton);
    stopTimer();
    tickCounter = 0;
    progress = 0.0;
    resized();
}

void PowerCycleComponent::applyDeviceMode()
{
    juce::String failure;
    // The screen goes when its unit restarts or is pulled out; its device with it.
    if (screen != nullptr && screen->device != nullptr)
    {
        try
        {
            screen->setDeviceMode (wantedMode);
        }
        catch (const std::exception& e)
        {
            // A mode command whose write failed would go out with the screen's next poll
            // and restart the unit after the user was told it did not switch.
            auto& triggers = screen->device->triggers();
            const auto command = static_cast<VSL::Tandem2::APIv1::TriggerCommand> (triggers->command);
            if (command == VSL::Tandem2::APIv1::TriggerCommand::EnterMacStreamingMode
                || command == VSL::Tandem2::APIv1::TriggerCommand::LeaveMacStreamingMode)
                triggers.clear();
            failure = juce::translate ("The device could not be switched to the other mode.") + "\n"
                      + juce::translate (juce::String (e.what()));
        }
    }

    // Closing deletes this component: keep what is needed afterwards.
    const auto tell = showMessage;
    closeWindow();
    if (failure.isNotEmpty() && tell)
        tell (failure);
}

void PowerCycleComponent::onCancel()
{
    closeWindow();
}

void PowerCycleComponent::closeWindow()
{
    delete getTopLevelComponent();
}

void PowerCycleComponent::resized()
{
    for (auto* button : { okButton.get(), cancelButton.get() })
        button->setFont (makeBoldFont (14.0f));
    okButton->setBounds (200, 110, 105, 25);
    cancelButton->setBounds (50, 110, 105, 25);
    messageLabel->setBounds (94, 5, 350, 100);
    icon.setBounds (24, 22, 48, 48);
    progressBar->setBounds (50, 110, 250, 6);
}

void PowerCycleComponent::paint (juce::Graphics& g)
{
    g.fillAll (findColour (ZTLookAndFeel::windowBackgroundColourId));
}

PowerCycleWindow::PowerCycleWindow (DeviceRoot* r, int mode, const juce::String& text)
    : juce::DocumentWindow (juce::translate ("macOS streaming mode"),
                            juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId), 0, false),
      root (r)
{
    setUsingNativeTitleBar (true);
    setResizable (false, false);
    content = new PowerCycleComponent (r, mode, text);
    setContentOwned (content, true);
    centreWithSize (350, 160);
    // Made on the desktop only at its size and place (see PopupWindow).
    addToDesktop();
    setVisible (true);
    showAtItsPlace (*this);
    enterModalState (true, nullptr, true);
}

PowerCycleWindow::~PowerCycleWindow() = default;

} // namespace varsel::component::tandem2
