#include "AutoSetupWindow.h"

#include "AutoSetupPages.h"

#include <app/Fonts.h>
#include <app/ZTLookAndFeel.h>
#include <controls/Artwork.h>
#include <controls/Layout.h>
#include <device/Exceptions.h>
#include <device/Tandem2Device.h>
#include <params/Binding.h>
#include <params/ProgramStrings.h>
#include <params/TreeIdentifiers.h>
#include <tandem2/settings/DeviceCommands.h>
#include <tandem2/settings/Tandem2WindowHost.h>

namespace varsel::component::tandem2
{

ref::IdentityPath groupPath (const juce::Identifier& group, const juce::Identifier& property)
{
    return ref::joinIdentifiers (group, property);
}

void setPathValue (const ref::ListeningPropertyBinder& binder, const ref::IdentityPath& path, const juce::var& value)
{
    if (auto* property = ref::Registry::findByPath (binder, path))
        property->getValueObject() = value;
}

juce::var getPathValue (const ref::ListeningPropertyBinder& binder, const ref::IdentityPath& path)
{
    if (auto* property = ref::Registry::findByPath (binder, path))
        return property->getValueObject().getValue();
    return {};
}

void deleteWindowLater (juce::Component* window)
{
    juce::Component::SafePointer<juce::Component> target (window);
    juce::MessageManager::callAsync ([target] {
        if (auto* w = target.getComponent())
            delete w;
    });
}

// ---- window ---------------------------------------------------------------------------

AutoSetupWindow::AutoSetupWindow (const juce::String& title, std::unique_ptr<AutoSetupBaseComponent> content, DeviceRoot* root)
    : PopupWindow (title, std::move (content), true), DeviceRootReferrer (root)
{
}

AutoSetupWindow::~AutoSetupWindow()
{
    getBase().endWizard();
}

void AutoSetupWindow::closeButtonPressed()
{
    deleteWindowLater (this);
}

AutoSetupBaseComponent& AutoSetupWindow::getBase() const
{
    return *static_cast<AutoSetupBaseComponent*> (getContentComponent());
}

void openAutoSetupWindow (OwningSafePointer<AutoSetupWindow>& handle, ref::Identity* openerIdentity, DeviceRoot* root)
{
    auto* host = findWindowHost (root);
    if (host == nullptr)
        return;

    // The old wizard ends first: its end of the measurement mode must not follow the new
    // wizard's beginning.
    handle.reset();

    host->showMeasurementOverlay (true, 2);
    if (auto* device = host->getTandem2Device())
    {
        host->stopPolling();
        commands::queue (*device, commands::beginMeasurement);
        try
        {
            host->resumePolling();
        }
        catch (const VSL::Exceptions::USBBackendException&)
        {
            // The device did not take the command (it is probably being unplugged): no
            // wizard, and nothing left that only a closing wizard would undo.
            device->triggers().clear();
            host->showMeasurementOverlay (false, 2);
            return;
        }
    }

    auto* window = new AutoSetupWindow (juce::translate ("Autosetup wizard"),
                                        std::make_unique<AutoSetupBaseComponent> (openerIdentity, root), root);
    handle = window;
    if (root != nullptr)
        if (auto* group = root->getDeviceTree().root.get())
            ref::bindComponentTree (&window->getBase(), group);
}

// ---- frame ----------------------------------------------------------------------------

AutoSetupBaseComponent::DeviceAccess::DeviceAccess()
    : ref::ListeningPropertyBinder (std::vector<ref::IdentityPath> {
          {}, groupPath (ids::Microphone, ids::Mute), groupPath (ids::Instrument, ids::Mute),
          groupPath (ids::Microphone, ids::Volume), groupPath (ids::Instrument, ids::Volume),
          groupPath (ids::HardwareBox, ids::SampleRate) })
{
}

AutoSetupBaseComponent::AutoSetupBaseComponent (ref::Identity* openerIdentity, DeviceRoot* root)
    : DeviceRootReferrer (root),
      ref::Identity (std::vector<ref::IdentityPath> { ref::IdentityPath() }),
      backButton (2, constants::leftArrow + " " + juce::translate ("Back"), makeBoldFont (15.0f)),
      screen (dynamic_cast<juce::Component*> (root))
{
    parent = openerIdentity;
    backButton.onClick = [this] { goBack(); };
    addAndMakeVisible (backButton);
    addChildComponent (messageBar);
    addChildComponent (deviceAccess);
    setSize (945, 593);
    showCurrentPage();
}

AutoSetupBaseComponent::~AutoSetupBaseComponent()
{
    // A window that is deleted without its own destructor (a base built alone) still ends.
    endWizard();
    currentPanel.reset();
}

void AutoSetupBaseComponent::showCurrentPage()
{
    std::unique_ptr<juce::Component> next;
    switch (currentPage)
    {
        case page::connect: next = std::make_unique<AutoSetupConnectPanel> (this); break;
        case page::phantomPower:
            next = std::make_unique<AutoSetupPhantomPowerSelectPanel> (
                this, std::vector<ref::IdentityPath> { {}, groupPath (ids::Microphone, ids::PhantomPower) });
            break;
        case page::lowCutMicrophone:
        case page::lowCutInstrument: next = std::make_unique<AutoSetupLowCutPanel> (this); break;
        case page::soundTest: next = std::make_unique<AutoSetupSoundTestPanel> (this); break;
        case page::preamp: next = std::make_unique<AutoSetupPreampPanel> (this); break;
        case page::compressor: next = std::make_unique<AutoSetupCompressorPanel> (this); break;
        case page::expander: next = std::make_unique<AutoSetupExpanderPanel> (this); break;
        case page::ambientNoise: next = std::make_unique<AutoSetupAmbientNoiseTestPanel> (this); break;
        case page::clipguard: next = std::make_unique<AutoSetupClipguardPanel> (this); break;
        case page::confirmation:
        {
            const char* name = applyTo == applyto::microphone   ? "t2_wizard_summary_mic"
                               : applyTo == applyto::instrument ? "t2_wizard_summary_inst"
                                                                : "t2_wizard_summary_both";
            next = std::make_unique<AutoSetupConfirmationPanel> (this, artwork::picture (name));
            break;
        }
        default: return;
    }
    setPage (std::move (next), currentPage != page::connect);
}

void AutoSetupBaseComponent::setPage (std::unique_ptr<juce::Component> newPage, bool showBack)
{
    if (currentPanel != nullptr)
    {
        removeChildComponent (currentPanel.get());
        currentPanel.reset();
    }

    currentPanel = std::move (newPage);
    if (currentPanel != nullptr)
    {
        addAndMakeVisible (*currentPanel);
        currentPanel->toBack();
        if (auto* identity = dynamic_cast<ref::Identity*> (currentPanel.get()))
            if (auto* root = getDeviceRoot())
                ref::bindComponentTree (identity, root->getDeviceTree().root.get());
    }

    backButton.setVisible (showBack);
    resized();
    repaint();
}

void AutoSetupBaseComponent::goToPage (int index)
{
    if (index < 0 || (std::uint32_t) index == currentPage)
        return;
    pageHistory.push_back (currentPage);
    currentPage = (std::uint32_t) index;
    showCurrentPage();
}

void AutoSetupBaseComponent::nextPage()
{
    pageHistory.push_back (currentPage);
    ++currentPage;
    showCurrentPage();
}

void AutoSetupBaseComponent::goBack()
{
    if (pageHistory.empty())
        currentPage = page::connect;
    else
    {
        currentPage = pageHistory.back();
        pageHistory.pop_back();
    }
    showCurrentPage();
}

void AutoSetupBaseComponent::showMessage (const juce::String& text)
{
    showMeasurementMessage (messageBar, text);
    messageBar.infoIcon.setVisible (false);
    messageBar.warningIcon.setVisible (false);
    messageBar.resized();
}

void AutoSetupBaseComponent::clearMessage()
{
    clearMeasurementMessage (messageBar);
}

void AutoSetupBaseComponent::rememberInput (int input, const juce::var& mute, const juce::var& gain)
{
    auto& saved = savedInputs[input == 0 ? 0 : 1];
    if (saved.saved)
        return;
    saved = { true, mute, gain };
}

bool AutoSetupBaseComponent::isHighSampleRate() const
{
    return (int) getPathValue (deviceAccess, groupPath (ids::HardwareBox, ids::SampleRate)) == 96000;
}

void AutoSetupBaseComponent::finishWizard()
{
    finished = true;
    deleteWindowLater (getTopLevelComponent());
}

void AutoSetupBaseComponent::endWizard()
{
    if (ended)
        return;
    ended = true;

    // The screen deletes an open wizard before its own parts; when the screen is gone
    // already, so is everything the closing steps would touch.
    if (screen == nullptr)
        return;
    auto* host = findWindowHost (getDeviceRoot());
    if (host == nullptr)
        return;

    // A newer wizard of the same screen has the device in measurement mode for itself
    // (it may have begun it before this one was closed): leave mode and overlay to it.
    bool newerWizardOpen = false;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* other = dynamic_cast<AutoSetupWindow*> (desktop.getComponent (i)))
            if (auto* base = dynamic_cast<AutoSetupBaseComponent*> (other->getContentComponent());
                base != nullptr && base != this && ! base->ended && base->getDeviceRoot() == getDeviceRoot())
                newerWizardOpen = true;

    if (! finished)
    {
        const juce::Identifier groups[] = { ids::Microphone, ids::Instrument };
        for (int i = 0; i < 2; ++i)
            if (savedInputs[i].saved)
            {
                setPathValue (deviceAccess, groupPath (groups[i], ids::Volume), savedInputs[i].gain);
                setPathValue (deviceAccess, groupPath (groups[i], ids::Mute), savedInputs[i].mute);
            }
    }

    if (newerWizardOpen)
        return;
    // Sent at once: the screen may be on its way out and poll no more.
    if (auto* device = host->getTandem2Device())
        commands::sendNow (*device, commands::endMeasurement);
    host->showMeasurementOverlay (false, 2);
}

void AutoSetupBaseComponent::resized()
{
    const int w = getWidth(), h = getHeight();
    if (currentPanel != nullptr)
        currentPanel->setBounds (0, 0, w, h);
    fitTextButton (backButton, { 30, 37, juce::jmax (w - 60, 0), juce::jmax (juce::jmin (h, 100) - 74, 0) }, 80);

    const int band = juce::jmin (h - juce::jmin (h, 100), 24);
    const int barHeight = messageBar.preferredHeight;
    const int x = juce::jmin (w, 10);
    messageBar.setBounds (x, h - band + (band - barHeight) / 2, w - x, barHeight);
}

void AutoSetupBaseComponent::paint (juce::Graphics& g)
{
    g.fillAll (findColour (ZTLookAndFeel::windowBackgroundColourId));
}

// ---- page base ------------------------------------------------------------------------

AutoSetupPanel::AutoSetupPanel (AutoSetupBaseComponent* ownerComponent, MultiRes background, const juce::String& title,
                                const juce::String& subtitle)
    : Picture (std::move (background), true, stretchToFit), owner (ownerComponent)
{
    if (title.isNotEmpty())
    {
        addAndMakeVisible (titleLabel);
        titleLabel.setText (title, juce::dontSendNotification);
        titleLabel.setFont (makeFont (33.0f));
        titleLabel.setJustificationType (juce::Justification::centred);
    }
    if (subtitle.isNotEmpty())
    {
        addAndMakeVisible (subtitleLabel);
        subtitleLabel.setText (subtitle, juce::dontSendNotification);
        subtitleLabel.setFont (makeFont (22.0f));
        subtitleLabel.setJustificationType (juce::Justification::centred);
    }
}

AutoSetupPanel::~AutoSetupPanel() = default;

void AutoSetupPanel::goToPage (int index)
{
    if (owner != nullptr)
        owner->goToPage (index);
}

void AutoSetupPanel::nextPage()
{
    if (owner != nullptr)
        owner->nextPage();
}

void AutoSetupPanel::setSubtitle (const juce::String& text)
{
    subtitleLabel.setText (text, juce::dontSendNotification);
}

juce::Rectangle<int> AutoSetupPanel::getContentArea()
{
    const int w = getWidth(), h = getHeight();
    const int top = juce::jmin (h, 100);
    if (titleLabel.isVisible())
        titleLabel.setBounds (0, 0, w, top);
    if (subtitleLabel.isVisible())
    {
        int rest = h - top;
        rest -= juce::jmin (24, rest);
        const int band = juce::jmin (35, rest);
        rest -= band;
        subtitleLabel.setBounds (0, top + band, w, juce::jmin (rest, 25));
    }
    const int y = juce::jmin (h - 98, top);
    return { 0, y, w, (h - 98) - y };
}

} // namespace varsel::component::tandem2
