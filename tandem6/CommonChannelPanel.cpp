#include "tandem6/CommonChannelPanel.h"

#include "tandem6/StripParts.h"

#include <app/Fonts.h>
#include <controls/processing/PluginWindows.h>
#include <params/TreeIdentifiers.h>

namespace varsel::component
{

using namespace tandem6;

CommonChannelPanel::CommonChannelPanel (tooltips::TooltipRange range, std::vector<ref::IdentityPath> paths,
                                        const juce::String& title, bool inputStrip, DeviceRoot* root, int channel)
    : NamedPanel (range, title, true, ref::makeRelativePath (ids::Name),
                  artwork::picture (inputStrip ? "t6_common_input_strip" : "t6_common_output_strip")),
      ref::ListeningPropertyBinder (std::move (paths)),
      DeviceRootReferrer (root),
      tooltip (range),
      channelNumber (channel),
      leftMeter (rel (ids::LeftLevel), -60.0f, 0.0f, meterPictures ("t6_common_meter"), {}, false),
      rightMeter (rel (ids::RightLevel), -60.0f, 0.0f, meterPictures ("t6_common_meter"), {}, false),
      divider (artwork::picture ("t6_common_divider"), true, doNotResize),
      faderA (faderPaths (ids::FaderMixA, ids::FaderMixB, ids::MixABLinked), -60.0, 12.0, faderTracks ("185"), faderFill ("185"),
              faderThumbs(), &faderB, &linkSwitch, &root->getDeviceTree().busy),
      faderB (faderPaths (ids::FaderMixB, ids::FaderMixA, ids::MixABLinked), -60.0, 12.0, faderTracks ("185"), faderFill ("185"),
              faderThumbs(), &faderA, &linkSwitch, &root->getDeviceTree().busy),
      scale (artwork::picture ("t6_common_scale"), true, doNotResize),
      sendASwitch (tooltips::singleId (range, 7), rel (ids::MixAMute), switchPictures ("t6_send_a"), true, true, {}, plainCaption(),
                   makeFont (12.0f), 0),
      sendBSwitch (tooltips::singleId (range, 8), rel (ids::MixBMute), switchPictures ("t6_send_b"), true, true, {}, plainCaption(),
                   makeFont (12.0f), 0),
      linkSwitch (tooltips::singleId (range, 9), rel (ids::MixABLinked), twoStatePictures ("t6_small_link"), true, false, {},
                  plainCaption(), makeFont (12.0f), 0),
      duckerSwitch (tooltips::singleId (range, 6), rel (ids::DuckerActive), switchPictures ("t6_process_switch"), true, false, {},
                    plainCaption(), makeFont (12.0f), 0),
      duckerWindowButton (tooltips::singleId (range, 6), {}, keyPictures ("t6_window_button"), false, false,
                          juce::translate ("Ducker"), accentCaption(), makeFont (12.0f), 0)
{
    faderA.setValue (-60.0, juce::dontSendNotification);
    faderB.setValue (-60.0, juce::dontSendNotification);
    faderA.bindEnabled (ref::IdentityPath (ids::MixAMute, true));
    faderB.bindEnabled (ref::IdentityPath (ids::MixBMute, true));
    for (juce::Component* child : std::initializer_list<juce::Component*> { &scale, &divider, &faderA, &faderB, &leftMeter, &rightMeter,
                                                                           &sendASwitch, &sendBSwitch, &linkSwitch, &duckerSwitch,
                                                                           &duckerWindowButton })
        addAndMakeVisible (child);
    setOpaque (true);
    duckerWindowButton.onClick = [this] { openDuckerWindow(); };
    setSize (170, 288);
}

CommonChannelPanel::~CommonChannelPanel()
{
    duckerWindow.reset();
}

void CommonChannelPanel::setConnectionIndicator (ref::IdentityPath path, MultiRes picture, const juce::String& labelText)
{
    indicatorPicture = std::make_unique<Picture> (tooltips::singleId (tooltip, 2), std::move (picture), false, doNotResize);
    indicatorLabel = std::make_unique<juce::Label> (juce::String(), labelText);
    indicatorLabel->setInterceptsMouseClicks (false, false);
    indicatorLabel->setJustificationType (juce::Justification::centredBottom);
    indicatorLabel->setFont (makeFont (13.0f));
    indicatorLabel->setColour (juce::Label::textColourId, findColour (ZTLookAndFeel::mutedLabelTextColourId));
    addAndMakeVisible (*indicatorPicture);
    addAndMakeVisible (*indicatorLabel);

    const auto own = paths.empty() ? ref::IdentityPath() : paths.front();
    indicatorSlot = ref::Registry::add (*this, ref::resolvePath (own, path));
    connectedValue = 1;
    showConnectedState (0);
    resized();
}

void CommonChannelPanel::showConnectedState (int value)
{
    const bool shown = value == connectedValue;
    for (juce::Component* child : std::initializer_list<juce::Component*> { &leftMeter, &rightMeter, &divider, &faderA, &faderB, &scale,
                                                                           &sendASwitch, &sendBSwitch, &linkSwitch,
                                                                           &duckerWindowButton, &duckerSwitch })
        child->setVisible (shown);
    if (indicatorPicture != nullptr)
        indicatorPicture->setVisible (! shown);
    if (indicatorLabel != nullptr)
        indicatorLabel->setVisible (! shown);
}

void CommonChannelPanel::valueChanged (juce::Value& value)
{
    if (indicatorSlot >= 0 && ref::Registry::indexOf (*this, value) == indicatorSlot)
        showConnectedState ((int) value.getValue());
}

void CommonChannelPanel::openDuckerWindow()
{
    if (auto* open = duckerWindow.get())
    {
        open->toFront (true);
        return;
    }
    auto* window = new DuckerPluginWindow (getTitle(), this, deviceRoot, channelNumber);
    duckerWindow.reset (window);
    bindWindowContent (window->getContentComponent(), deviceRoot != nullptr ? deviceRoot->getDeviceTree().root.get() : nullptr);
}

void CommonChannelPanel::resized()
{
    NamedPanel::resized();
    const int w = getWidth(), h = getHeight();
    const int meterX = (w - 109) / 2 + 55;
    leftMeter.setBounds (meterX, 43, 9, 158);
    rightMeter.setBounds (meterX + 10, 43, 9, 158);
    divider.setBounds (meterX + 9, 43, 1, 158);
    const int faderX = (w - 109) / 2;
    faderA.setBounds (faderX, 16, 20, 185);
    faderB.setBounds (faderX + 89, 16, 20, 185);
    scale.setBounds (meterX + (9 - scale.images.width) / 2 - 20, 43 + (158 - scale.images.height) / 2, scale.images.width,
                     scale.images.height);
    const int sendX = (w - 116) / 2;
    sendASwitch.setBounds (sendX, 215, 26, 26);
    sendBSwitch.setBounds (sendX + 90, 215, 26, 26);
    linkSwitch.setBounds (sendX + 51, 221, 13, 13);
    const int duckerX = (w - 120) / 2;
    duckerSwitch.setBounds (duckerX, 254, 21, 21);
    duckerWindowButton.setBounds (duckerX + 25, 254, 95, 21);
    const auto indicator = juce::Rectangle<int> (8, 28, juce::jmax (0, w - 16), juce::jmax (0, h - 56));
    if (indicatorPicture != nullptr)
        indicatorPicture->setBounds (indicator);
    if (indicatorLabel != nullptr)
        indicatorLabel->setBounds (indicator);
}

} // namespace varsel::component
