#include "tandem2/MeasurementWindows.h"

#include "tandem2/Tandem2Component.h"

#include <app/Fonts.h>
#include <app/ZTLookAndFeel.h>
#include <controls/Artwork.h>
#include <params/Binding.h>
#include <params/TreeIdentifiers.h>

#include <cmath>

namespace varsel::component::tandem2
{

namespace
{

bool denoiseFirstPoll = true;
bool autoGainFirstPoll = true;

std::vector<ref::IdentityPath> measurementPaths (const MeasurementKind& kind)
{
    std::vector<ref::IdentityPath> paths { ref::IdentityPath(), ref::IdentityPath (kind.startAction, true),
                                           ref::IdentityPath (ids::AutoSetupProgress, true),
                                           ref::IdentityPath (ids::AutoSetupResult, true), ref::IdentityPath (ids::Mute, true) };
    if (kind.startsFromGain)
        paths.emplace_back (ids::Volume, true);
    return paths;
}

} // namespace

const MeasurementKind& denoiseKind()
{
    static const MeasurementKind kind { "Now test your ambient sound!",
                                        "Stay quiet and record your environment for 5 seconds",
                                        "Background noise too loud! Please repeat measurement.",
                                        5.0f,
                                        ids::DenoiseMeasurement,
                                        false,
                                        false,
                                        &denoiseFirstPoll };
    return kind;
}

const MeasurementKind& autoGainKind()
{
    static const MeasurementKind kind { "",
                                        "Perform for 10 seconds",
                                        "Auto gain failed! Please repeat measurement.",
                                        10.0f,
                                        ids::AutoGain,
                                        true,
                                        true,
                                        &autoGainFirstPoll };
    return kind;
}

void resetFirstPollFlags()
{
    denoiseFirstPoll = true;
    autoGainFirstPoll = true;
}

// ---- the page -------------------------------------------------------------------------

MeasurementComponent::MeasurementComponent (MeasurementMainComponent* main, const MeasurementKind& k,
                                            std::function<void (bool)> finished)
    : ref::ListeningPropertyBinder (measurementPaths (k)),
      kind (k),
      onFinished (std::move (finished)),
      closeButton (1, {}, makeFont (13.0f)),
      mainComponent (main),
      countdown (k.countdownSeconds)
{
    closeButton.setFont (makeBoldFont (15.0f));
    closeButton.setButtonText (juce::translate ("Close"));
    closeButton.onClick = [this] { onCloseClicked(); };

    addAndMakeVisible (countdown);
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (instructionLabel);
    addChildComponent (closeButton);

    titleLabel.setFont (makeFont (33.0f));
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setText (juce::String (kind.title).isEmpty() ? juce::String() : juce::translate (kind.title), juce::dontSendNotification);
    instructionLabel.setFont (makeFont (22.0f));
    instructionLabel.setJustificationType (juce::Justification::centred);
    instructionLabel.setText (juce::translate (kind.instruction), juce::dontSendNotification);

    setSize (945, 593);
}

MeasurementComponent::~MeasurementComponent()
{
    stopTimer();
    // Deleted without having ended (the window manager closed the window, or the screen
    // went): the measurement did not pass.
    try
    {
        conclude (false);
    }
    catch (const std::exception&)
    {
        // Nothing may leave a destructor; a unit gone meanwhile shows in the screen's tick.
    }
}

juce::var MeasurementComponent::valueAt (const juce::Identifier& property) const
{
    if (auto* p = ref::Registry::findByPath (*this, ref::IdentityPath (property, true)))
        return p->getValueObject().getValue();
    return {};
}

void MeasurementComponent::setValueAt (const juce::Identifier& property, const juce::var& value)
{
    if (auto* p = ref::Registry::findByPath (*this, ref::IdentityPath (property, true)))
        p->getValueObject() = value;
}

void MeasurementComponent::bindingsComplete()
{
    savedMute = valueAt (ids::Mute);
    if (kind.startsFromGain)
    {
        savedVolume = valueAt (ids::Volume);
        setValueAt (ids::Volume, (double) startGainDb);
    }
    setValueAt (ids::Mute, false);
    startCountdown (countdown);
    setValueAt (kind.startAction, 0);
    measuring = true;
    pollsDone = 0;
    startTimer (pollMs);
}

void MeasurementComponent::timerCallback()
{
    result = 1;
    ++pollsDone;
    const auto progressValue = valueAt (ids::AutoSetupProgress);
    const int progress = progressValue.isVoid() ? 0 : (int) (double) progressValue;

    if (*kind.firstPoll)
    {
        *kind.firstPoll = false;
        if (progress == 100)
        {
            stopTimer();
            finish (1);
        }
        return;
    }

    if (progress == 100)
    {
        result = (juce::uint8) (int) valueAt (ids::AutoSetupResult);
        stopTimer();
        finish (result);
        return;
    }

    // No verdict long after the countdown: the unit is not going to give one.
    const int countdownPolls = (int) std::ceil (kind.countdownSeconds * 1000.0f / (float) pollMs);
    if (pollsDone >= countdownPolls + gracePolls)
    {
        stopTimer();
        finish (1);
    }
}

void MeasurementComponent::finish (juce::uint8 verdict)
{
    measuring = false;
    if (verdict == 1)
    {
        failed = true;
        restoreInputs();
        showMeasurementMessage (mainComponent->informationBar, juce::translate (kind.failureText));
        mainComponent->resized();
        closeButton.setVisible (true);
        return;
    }

    conclude (true);
    closeWindow();
}

void MeasurementComponent::onCloseClicked()
{
    conclude (result != 1);
    closeWindow();
}

void MeasurementComponent::conclude (bool passed)
{
    if (concluded)
        return;
    concluded = true;
    measuring = false;
    stopTimer();
    if (! passed)
        restoreInputs();
    onFinished (passed);
}

void MeasurementComponent::restoreInputs()
{
    // Once: a value the user sets after a failure is not taken back when the window closes.
    if (restored)
        return;
    restored = true;
    if (! savedMute.isVoid())
        setValueAt (ids::Mute, savedMute);
    if (kind.startsFromGain && ! savedVolume.isVoid())
        setValueAt (ids::Volume, savedVolume);
}

void MeasurementComponent::closeWindow()
{
    // The window goes with its content: nothing of this object may be touched afterwards.
    delete getTopLevelComponent();
}

void MeasurementComponent::resized()
{
    const int W = getWidth(), H = getHeight();
    titleLabel.setBounds (0, 0, W, 100);
    instructionLabel.setBounds (0, 135, W, 25);
    countdown.setBounds ((W - 151) / 2, 235, 151, 151);
    closeButton.setBounds ((W - 160) / 2, H - 128, 160, 30);
}

void MeasurementComponent::paint (juce::Graphics& g)
{
    const auto background = artwork::picture ("t2_measure_background");
    if (! background.isEmpty())
        background.draw (g, g.getInternalContext().getPhysicalPixelScaleFactor(), getLocalBounds().toFloat(), doNotResize);
}

DenoiseComponent::DenoiseComponent (MeasurementMainComponent* main, std::function<void (bool)> finished)
    : MeasurementComponent (main, denoiseKind(), std::move (finished))
{
}

AutoGainComponent::AutoGainComponent (MeasurementMainComponent* main, std::function<void()> finished)
    : MeasurementComponent (main, autoGainKind(), [f = std::move (finished)] (bool) { f(); })
{
}

// ---- the content ----------------------------------------------------------------------

MeasurementMainComponent::MeasurementMainComponent (ref::Identity* parentIdentity, bool paints)
    : ref::Identity (std::vector<ref::IdentityPath> { ref::IdentityPath() }), paintsBackground (paints)
{
    parent = parentIdentity;
    setSize (945, 593);
}

MeasurementMainComponent::~MeasurementMainComponent() = default;

void MeasurementMainComponent::resized()
{
    const int W = getWidth(), H = getHeight();
    const int h = informationBar.preferredHeight;
    informationBar.setBounds (10, H - 24 + (24 - h) / 2, W - 10, h);
    if (measurement != nullptr)
        measurement->setBounds (0, 0, 945, 593);
}

void MeasurementMainComponent::paint (juce::Graphics& g)
{
    if (paintsBackground)
        g.fillAll (findColour (ZTLookAndFeel::windowBackgroundColourId));
}

DenoiseMainComponent::DenoiseMainComponent (ref::Identity* parentIdentity, std::function<void (bool)> finished)
    : MeasurementMainComponent (parentIdentity, false)
{
    measurement = std::make_unique<DenoiseComponent> (this, std::move (finished));
    addAndMakeVisible (*measurement);
    addAndMakeVisible (informationBar);
    clearMeasurementMessage (informationBar);
    resized();
}

AutoGainMainComponent::AutoGainMainComponent (ref::Identity* parentIdentity, std::function<void()> finished)
    : MeasurementMainComponent (parentIdentity, true)
{
    measurement = std::make_unique<AutoGainComponent> (this, std::move (finished));
    addAndMakeVisible (*measurement);
    addAndMakeVisible (informationBar);
    clearMeasurementMessage (informationBar);
    resized();
}

DenoiseWindow::DenoiseWindow (const juce::String& title, std::unique_ptr<DenoiseMainComponent> content)
    : PopupWindow (title, std::move (content), false)
{
}

AutoGainWindow::AutoGainWindow (const juce::String& title, std::unique_ptr<AutoGainMainComponent> content)
    : PopupWindow (title, std::move (content), false)
{
}

void bindWindowContent (Tandem2Component& screen, juce::DocumentWindow& window)
{
    auto* root = screen.getDeviceTree().root.get();
    auto* content = dynamic_cast<ref::Identity*> (window.getContentComponent());
    if (root == nullptr || content == nullptr)
        return;
    ref::forEachIdentityRecursive (window.getContentComponent(), [root] (juce::Component* c) {
        if (auto* identity = dynamic_cast<ref::Identity*> (c))
            ref::bindIdentityToDeviceTree (identity, root);
    });
}

} // namespace varsel::component::tandem2
