#include "tandem6/InputChannelPanel.h"

#include "tandem6/StripParts.h"
#include "tandem6/Tandem6Component.h"

#include <app/Fonts.h>
#include <controls/processing/PluginWindows.h>
#include <params/TreeIdentifiers.h>

namespace varsel::component::tandem6
{

namespace
{

Button makeSwitch (tooltips::TooltipRange tooltip, std::vector<ref::IdentityPath> paths, const char* pictures,
                   bool inverted = false, const juce::String& caption = {})
{
    return Button (tooltip, std::move (paths), switchPictures (pictures), true, inverted, caption, plainCaption(),
                   makeFont (12.0f), 0);
}

Button makeWindowButton (const juce::String& caption)
{
    return Button (tooltips::TooltipRange::none, {}, keyPictures ("t6_window_button"), false, false, juce::translate (caption),
                   accentCaption(), makeFont (12.0f), 0);
}

} // namespace

InputChannelPanel::InputChannelPanel (tooltips::TooltipRange tooltip, std::vector<ref::IdentityPath> paths,
                                      const juce::String& title, DeviceRoot* root)
    : NamedPanel (tooltip, title, true, ref::makeRelativePath (ids::Name), artwork::picture ("t6_input_strip")),
      ref::Identity (std::move (paths)),
      DeviceRootReferrer (root),
      autoSetupButton (tooltips::singleId (tooltip, 11), {}, keyPictures ("t6_autosetup"), false, false,
                       juce::translate ("Autosetup"), accentCaption(), makeBoldFont (13.0f), 42),
      gainKnob (tooltips::singleId (tooltip, 12), rel (ids::Volume), artwork::picture ("t6_gain_knob"), -6.0, 72.0, 27.0f, 2.7f,
                -141.0f, 141.0f, true, makeFont (13.0f), {}, {}),
      phantomSwitch (makeSwitch (tooltips::singleId (tooltip, 13), rel (ids::PhantomPower), "t6_phantom")),
      lowCutSwitch (makeSwitch (tooltips::singleId (tooltip, 14), rel (ids::HighPassFilter), "t6_lowcut")),
      phaseSwitch (makeSwitch (tooltips::singleId (tooltip, 15), rel (ids::PhaseFlip), "t6_phase")),
      muteSwitch (makeSwitch (tooltips::singleId (tooltip, 16), rel (ids::Mute), "t6_input_mute", false, juce::translate ("MUTE"))),
      expanderSwitch (makeSwitch (tooltips::TooltipRange::none, rel (ids::Expander, ids::Active), "t6_process_switch")),
      expanderWindowButton (makeWindowButton ("Expander")),
      compressorSwitch (makeSwitch (tooltips::TooltipRange::none, rel (ids::Compressor, ids::Active), "t6_process_switch")),
      compressorWindowButton (makeWindowButton ("Compressor")),
      equalizerSwitch (makeSwitch (tooltips::TooltipRange::none, rel (ids::Equalizer, ids::Active), "t6_process_switch")),
      equalizerWindowButton (makeWindowButton ("Equalizer")),
      clipMark (ref::IdentityPath (ids::Clipping, true)),
      meter (rel (ids::Level), -60.0f, 0.0f, meterPictures ("t6_input_meter"), {}, false),
      faderA (faderPaths (ids::FaderMixA, ids::FaderMixB, ids::MixABLinked), -60.0, 0.0, faderTracks ("163"), faderFill ("163"),
              faderThumbs(), &faderB, &linkSwitch, &root->getDeviceTree().busy),
      faderB (faderPaths (ids::FaderMixB, ids::FaderMixA, ids::MixABLinked), -60.0, 0.0, faderTracks ("163"), faderFill ("163"),
              faderThumbs(), &faderA, &linkSwitch, &root->getDeviceTree().busy),
      scale (artwork::picture ("t6_input_scale"), true, doNotResize),
      sendASwitch (makeSwitch (tooltips::singleId (tooltip, 17), rel (ids::MixAMute), "t6_send_a", true)),
      sendBSwitch (makeSwitch (tooltips::singleId (tooltip, 18), rel (ids::MixBMute), "t6_send_b", true)),
      linkSwitch (tooltips::singleId (tooltip, 19), rel (ids::MixABLinked), twoStatePictures ("t6_small_link"), true, false, {},
                  plainCaption(), makeFont (12.0f), 0)
{
    autoSetupButton.onClick = [this] { openAutoSetupWindow(); };
    expanderWindowButton.onClick = [this] { openExpanderWindow(); };
    compressorWindowButton.onClick = [this] { openCompressorWindow(); };
    equalizerWindowButton.onClick = [this] { openEqualizerWindow(); };

    for (juce::Component* child : std::initializer_list<juce::Component*> {
             &autoSetupButton, &gainKnob, &phantomSwitch, &lowCutSwitch, &phaseSwitch, &muteSwitch, &expanderSwitch,
             &expanderWindowButton, &compressorSwitch, &compressorWindowButton, &equalizerSwitch, &equalizerWindowButton, &scale,
             &clipMark, &meter, &faderA, &faderB, &sendASwitch, &sendBSwitch, &linkSwitch })
        addAndMakeVisible (child);

    faderA.bindEnabled (ref::IdentityPath (ids::MixAMute, true));
    faderB.bindEnabled (ref::IdentityPath (ids::MixBMute, true));
    setOpaque (true);
    setSize (138, 607);
}

InputChannelPanel::~InputChannelPanel()
{
    // The processing windows' graphs are tick listeners of the screen: they go first.
    equalizerWindow.reset();
    compressorWindow.reset();
    expanderWindow.reset();
}

void InputChannelPanel::resized()
{
    NamedPanel::resized();
    const int w = getWidth();
    autoSetupButton.setBounds ((w - 121) / 2, 39, 121, 26);
    gainKnob.setBounds ((w - 94) / 2, 80, 94, 93);
    phantomSwitch.setBounds (11, 194, 36, 25);
    lowCutSwitch.setBounds (53, 194, 36, 25);
    phaseSwitch.setBounds (95, 194, 36, 25);
    muteSwitch.setBounds ((w - 69) / 2, 227, 69, 26);
    const std::pair<Button*, Button*> processing[] = { { &expanderSwitch, &expanderWindowButton },
                                                       { &compressorSwitch, &compressorWindowButton },
                                                       { &equalizerSwitch, &equalizerWindowButton } };
    int y = 275;
    for (auto [onOff, window] : processing)
    {
        onOff->setBounds (8, y, 21, 21);
        window->setBounds (35, y, 95, 21);
        y += 29;
    }
    clipMark.setBounds (69, 392, 21, 4);
    meter.setBounds (69, 398, 21, 163);
    scale.setBounds (49 + (21 - scale.images.width) / 2, 398 + (163 - scale.images.height) / 2, scale.images.width, scale.images.height);
    faderA.setBounds (18, 398, 20, 163);
    faderB.setBounds (100, 398, 20, 163);
    sendASwitch.setBounds (16, 573, 26, 26);
    sendBSwitch.setBounds (96, 573, 26, 26);
    linkSwitch.setBounds (62, 579, 13, 13);
}

void InputChannelPanel::openWindow (OwningSafePointer<PopupWindow>& slot, const std::function<PopupWindow*()>& create)
{
    if (auto* open = slot.get())
    {
        open->toFront (true);
        return;
    }
    auto* window = create != nullptr ? create() : nullptr;
    if (window == nullptr)
        return;
    slot.reset (window);
    bindWindowContent (window->getContentComponent(), deviceRoot != nullptr ? deviceRoot->getDeviceTree().root.get() : nullptr);
}

void InputChannelPanel::openEqualizerWindow()
{
    openWindow (equalizerWindow, [this] { return new EqualizerPluginWindow (getTitle(), this, deviceRoot); });
}

void InputChannelPanel::openCompressorWindow()
{
    openWindow (compressorWindow, [this] { return new CompressorPluginWindow (getTitle(), this, deviceRoot); });
}

void InputChannelPanel::openExpanderWindow()
{
    openWindow (expanderWindow, [this] { return new ExpanderPluginWindow (getTitle(), this, deviceRoot); });
}

juce::String InputChannelPanel::autoSetupWindowTitle() const
{
    return juce::translate ("Autosetup wizard") + " - " + getTitle();
}

void InputChannelPanel::openAutoSetupWindow()
{
    auto* screen = deviceRoot != nullptr ? deviceRoot->asTandem6Component() : nullptr;
    if (screen == nullptr)
        return;
    tandem6::openAutoSetupWindow (screen->autoSetupWindow, *this, deviceRoot, autoSetupWindowTitle());
}

} // namespace varsel::component::tandem6
