#include "tandem6/MainHeader.h"

#include "tandem6/SettingsComponent_Tandem6.h"

#include <app/Fonts.h>
#include <app/ZTLookAndFeel.h>
#include <controls/Artwork.h>
#include <controls/OptionTables.h>
#include <params/Binding.h>
#include <params/TreeIdentifiers.h>

namespace varsel::component::tandem6
{
namespace
{

// The product logo: a mark and the product name, 411 x 30 user units.
const char* const logoSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="411" height="30" viewBox="0 0 411 30">
  <path d="M2 3 L14 27 L26 3 L20 3 L14 16 L8 3 Z" fill="#96BE0D"/>
  <path d="M30 3 h6 v24 h-6 z M40 3 h6 v24 h-6 z" fill="#96BE0D" opacity="0.6"/>
  <g fill="none" stroke-width="3" stroke-linejoin="round" stroke-linecap="round">
    <path transform="translate(60,0)" d="M0 4 L8 26 L16 4" stroke="#FFFFFF"/>
    <path transform="translate(82,0)" d="M0 26 L8 4 L16 26 M3 18 H13" stroke="#FFFFFF"/>
    <path transform="translate(104,0)" d="M0 26 V4 H10 Q16 4 16 9.5 Q16 15 10 15 H0 M8 15 L16 26" stroke="#FFFFFF"/>
    <path transform="translate(126,0)" d="M16 7 Q14 4 8 4 Q1 4 1 9.5 Q1 14 8 15 Q15 16 15 21 Q15 26 8 26 Q2 26 0 23" stroke="#FFFFFF"/>
    <path transform="translate(148,0)" d="M16 4 H0 V26 H16 M0 15 H12" stroke="#FFFFFF"/>
    <path transform="translate(170,0)" d="M0 4 V26 H15" stroke="#FFFFFF"/>
    <path transform="translate(210,0)" d="M0 4 H16 M8 4 V26" stroke="#C0C0C0"/>
    <path transform="translate(232,0)" d="M0 26 L8 4 L16 26 M3 18 H13" stroke="#C0C0C0"/>
    <path transform="translate(254,0)" d="M0 26 V4 L16 26 V4" stroke="#C0C0C0"/>
    <path transform="translate(276,0)" d="M0 4 V26 H7 Q16 26 16 15 Q16 4 7 4 Z" stroke="#C0C0C0"/>
    <path transform="translate(298,0)" d="M16 4 H0 V26 H16 M0 15 H12" stroke="#C0C0C0"/>
    <path transform="translate(320,0)" d="M0 26 V4 L9 18 L18 4 V26" stroke="#C0C0C0"/>
    <path transform="translate(354,0)" d="M14 5 Q11 4 8 4 Q1 4 1 15 Q1 26 8.5 26 Q16 26 16 19.5 Q16 13 8.5 13 Q2 13 1 18" stroke="#C0C0C0"/>
  </g>
</svg>)svg";

std::array<int, 4> captionColoursNone()
{
    return { ZTLookAndFeel::textColourId, ZTLookAndFeel::transparentColourId, ZTLookAndFeel::transparentColourId,
             ZTLookAndFeel::transparentColourId };
}

} // namespace

SettingsWindow::~SettingsWindow() = default;

MainHeader::MainHeader (tooltips::TooltipRange tooltip, DeviceRoot* root, std::function<void()> tour)
    : Panel (artwork::picture ("t6_header"), true),
      DeviceRootReferrer (root),
      logo (juce::Drawable::createFromSVG (*juce::parseXML (logoSvg))),
      presetManager (preset::PresetScope { "main", {}, {} }),
      presetLabel ({}, juce::translate ("Preset:")),
      presetSelector (&presetManager, &root->getDeviceTree()),
      sampleRateLabel ({}, juce::translate ("Sample rate:")),
      sampleRateSelector ({ ref::joinIdentifiers (ids::HardwareBox, ids::SampleRate) }, sampleRateOptions()),
      settingsButton (tooltips::singleId (tooltip, 1), {}, { artwork::picture ("t6_settings_normal"), artwork::picture ("t6_settings_down"),
                                                            artwork::picture ("t6_settings_over"), artwork::picture ("t6_settings_on") },
                      false, false, {}, captionColoursNone(), makeFont (12.0f), 0),
      tourCallback (std::move (tour))
{
    setOpaque (true);
    if (logo != nullptr)
    {
        const auto size = logo->getDrawableBounds();
        logo->setBounds (10, (68 - (int) size.getHeight()) / 2, (int) size.getWidth(), (int) size.getHeight());
        addAndMakeVisible (*logo);
    }
    addAndMakeVisible (presetLabel);
    addAndMakeVisible (presetSelector);
    addAndMakeVisible (sampleRateLabel);
    addAndMakeVisible (sampleRateSelector);
    addAndMakeVisible (settingsButton);

    for (auto* label : { &presetLabel, &sampleRateLabel })
    {
        label->setFont (makeFont (16.0f));
        label->setColour (juce::Label::textColourId, findColour (ZTLookAndFeel::textColourId));
    }
    sampleRateLabel.setJustificationType (juce::Justification::horizontallyCentred);

    settingsButton.onClick = [this] { openSettingsWindow(); };
    setSize (1304, 68);
}

MainHeader::~MainHeader() = default;

void MainHeader::resized()
{
    const int rowHeight = juce::jmin (29, getHeight());
    auto row = juce::Rectangle<int> (0, (getHeight() - rowHeight) / 2, getWidth(), rowHeight);
    row.removeFromLeft (700);
    presetLabel.setBounds (row.removeFromLeft (62));
    presetSelector.setBounds (row.removeFromLeft (237));
    sampleRateLabel.setBounds (row.removeFromLeft (112));
    sampleRateSelector.setBounds (row.removeFromLeft (130));
    row.removeFromLeft (9);
    settingsButton.setBounds (row.removeFromLeft (29));
}

void MainHeader::openSettingsWindow()
{
    if (auto* open = settingsWindow.get())
    {
        open->toFront (true);
        return;
    }

    auto content = std::make_unique<SettingsComponent_Tandem6> (dynamic_cast<ref::Identity*> (getParentComponent()),
                                                                 deviceRoot, tourCallback);
    auto* window = new SettingsWindow (juce::translate ("Settings"), std::move (content), true);
    settingsWindow.reset (window);

    auto* rootGroup = deviceRoot != nullptr ? deviceRoot->getDeviceTree().root.get() : nullptr;
    if (auto* identity = dynamic_cast<ref::Identity*> (window->getContentComponent()); identity != nullptr && rootGroup != nullptr)
        ref::forEachIdentityRecursive (window->getContentComponent(), [rootGroup] (juce::Component* c) {
            if (auto* each = dynamic_cast<ref::Identity*> (c))
                ref::bindIdentityToDeviceTree (each, rootGroup);
        });
}

} // namespace varsel::component::tandem6
