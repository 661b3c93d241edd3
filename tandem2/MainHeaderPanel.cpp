#include "tandem2/MainHeaderPanel.h"

#include "tandem2/SettingsOpening.h"
#include "tandem2/Tandem2Artwork.h"

#include <app/Fonts.h>
#include <controls/OptionTables.h>
#include <params/TreeIdentifiers.h>

namespace varsel::component::tandem2
{

MainHeaderPanel::MainHeaderPanel (tooltips::TooltipRange tip, DeviceRoot* root, MultiRes background,
                                  std::function<void()> tour)
    : Panel (std::move (background), false),
      DeviceRootReferrer (root),
      tooltip (tip),
      settingsButton (tooltips::singleId (tip, 1), {}, art::keySet ("t2_settings"), false, false, {}, art::plainColours,
                      makeFont (12.0f), 0),
      sampleRateSelector (std::vector<ref::IdentityPath> { ref::joinIdentifiers (ids::HardwareBox, ids::SampleRate) },
                          sampleRateOptions()),
      tourCallback (std::move (tour))
{
    sampleRateLabel.setText (juce::translate ("Sample rate:"), juce::dontSendNotification);
    sampleRateLabel.setFont (makeFont (14.0f));
    sampleRateLabel.setColour (juce::Label::textColourId, findColour (ZTLookAndFeel::textColourId));
    sampleRateLabel.setJustificationType (juce::Justification::centred);
    logo = std::make_unique<Picture> (artwork::picture ("t2_logo"), false, doNotResize);

    setOpaque (true);
    addAndMakeVisible (settingsButton);
    addAndMakeVisible (*logo);
    addAndMakeVisible (sampleRateLabel);
    addAndMakeVisible (sampleRateSelector);
    settingsButton.onClick = [this] { openSettingsWindow(); };
    setSize (773, 50);
}

MainHeaderPanel::~MainHeaderPanel() = default;

void MainHeaderPanel::resized()
{
    const int rowY = (getHeight() - 29) / 2;
    sampleRateLabel.setBounds (500, rowY, 90, 29);
    sampleRateSelector.setBounds (590, rowY, 120, 29);
    settingsButton.setBounds (720, (getHeight() - 33) / 2, 33, 33);
    logo->setBounds (12, 11, 390, 28);
}

void MainHeaderPanel::openSettingsWindow()
{
    if (auto* open = settingsWindow.get())
    {
        open->toFront (true);
        return;
    }
    settingsWindow.reset (openTandem2SettingsWindow (*this));
}

} // namespace varsel::component::tandem2
