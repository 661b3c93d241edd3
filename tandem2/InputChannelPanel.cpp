#include "tandem2/InputChannelPanel.h"

#include "tandem2/MeasurementWindows.h"
#include "tandem2/Tandem2Artwork.h"
#include "tandem2/Tandem2Component.h"

#include <app/Fonts.h>
#include <device/Tandem2Device.h>
#include <params/Binding.h>
#include <params/TreeIdentifiers.h>

namespace varsel::component::tandem2
{

namespace
{

std::vector<ref::IdentityPath> relative (const juce::Identifier& id)
{
    return ref::makeRelativePath (id);
}

// An image key with a caption (in the user's language) or an icon, toggling on each click.
Button makeKey (tooltips::TooltipRange tip, const juce::Identifier& property, const juce::String& pictures,
                const juce::String& text, bool accent)
{
    return Button (tip, relative (property), art::keySet (pictures), true, false, juce::translate (text),
                   accent ? art::accentColours : art::plainColours, makeFont (12.0f), 0);
}

// The same icon at rest and when on, a lighter one under the mouse and none for pressed,
// so the button never shows its toggle state.
std::array<MultiRes, 4> autoGainPictures()
{
    auto icon = artwork::picture ("t2_autogain");
    return { icon, MultiRes(), artwork::picture ("t2_autogain_over"), icon };
}

// Where the unit keeps a channel's expander and compressor switches.
std::uint8_t* settingsByte (VSL::Tandem2::Tandem2Device& device, int channel, bool compressor)
{
    auto& s = device.settings().desired.record();
    if (channel == 0)
        return compressor ? &s.mic.compressor_enabled : &s.mic.expander_enabled;
    return compressor ? &s.inst.compressor_enabled : &s.inst.expander_enabled;
}

} // namespace

InputChannelPanel::InputChannelPanel (tooltips::TooltipRange tip, ref::IdentityPath path, juce::String title,
                                      DeviceRoot* root, int channel)
    : NamedPanel (tip, title, false, relative (ids::Name),
                  artwork::picture (channel == 0 ? "t2_strip_mic" : "t2_strip_inst")),
      ref::Identity (std::vector<ref::IdentityPath> { std::move (path) }),
      DeviceRootReferrer (root),
      gainKnob (tooltips::singleId (tip, 1), relative (ids::Volume), artwork::picture ("t2_knob"), 0.0,
                channel == 0 ? 72.0 : 60.0, 27.0f, 2.7f, -141.0f, 141.0f, true, makeFont (13.0f), {}, {}),
      channelIcon (artwork::picture (channel == 0 ? "t2_icon_mic" : "t2_icon_inst"), false, doNotResize),
      gainReductionRing (ref::IdentityPath (ids::Gain, true), 0.0f, 20.0f, ZTLookAndFeel::orangeAccentColourId, 36.5f,
                         2.0f, 141.0f, -141.0f, false, 0.0f),
      lowCutButton (makeKey (tooltips::singleId (tip, 2), ids::HighPassFilter, "t2_key_lowcut", {}, false)),
      clipGuardButton (makeKey (tooltips::singleId (tip, 3), ids::ClipGain, "t2_key_clipguard", {}, false)),
      cleanButton (makeKey (tooltips::singleId (tip, 4), ids::CleanPreampType, "t2_text43", "Clean", true)),
      warmButton (makeKey (tooltips::singleId (tip, 5), ids::WarmPreampType, "t2_text43", "Warm", true)),
      vividButton (makeKey (tooltips::singleId (tip, 6), ids::VividPreampType, "t2_text43", "Vivid", true)),
      denoiseButton (makeKey (tooltips::singleId (tip, 7), ids::Denoise, "t2_text63", "Denoise", true)),
      compressorButton (makeKey (tooltips::singleId (tip, 8), ids::Compress, "t2_text63", "Comp", true)),
      muteButton (makeKey (tooltips::singleId (tip, 9), ids::Mute, "t2_mute69", "MUTE", false)),
      autoGainButton (tooltips::singleId (tip, 10), {}, autoGainPictures(), true, false, {}, art::plainColours,
                      makeFont (12.0f), 0),
      levelScale (artwork::picture ("t2_level_scale"), false, doNotResize),
      levelMeter (relative (ids::Level), -60.0f, 0.0f, { artwork::picture ("t2_meter_unlit"), artwork::picture ("t2_meter_lit") },
                  {}, false),
      clipMark (ref::IdentityPath (ids::Clipping, true)),
      channelIndex (channel),
      denoiseCover (tooltips::singleId (tip, 12)),
      compressorCover (tooltips::singleId (tip, 13))
{
    setOpaque (true);

    if (channelIndex == 0)
    {
        phantomPowerButton = std::make_unique<Button> (tooltips::singleId (tip, 11), relative (ids::PhantomPower),
                                                       art::keySet ("t2_key_phantom"), true, false, juce::String(),
                                                       art::plainColours, makeFont (12.0f), 0);
        addAndMakeVisible (*phantomPowerButton);
    }

    for (juce::Component* c : std::initializer_list<juce::Component*> {
             &gainKnob, &gainReductionRing, &channelIcon, &lowCutButton, &clipGuardButton, &cleanButton, &warmButton,
             &vividButton, &denoiseButton, &compressorButton, &muteButton, &autoGainButton, &levelScale, &levelMeter,
             &clipMark })
        addAndMakeVisible (c);

    addChildComponent (denoiseCover);
    addChildComponent (compressorCover);

    denoiseButton.onClick = [this] { openDenoiseWindow(); };
    compressorButton.onClick = [this] { onCompressorClicked(); };
    autoGainButton.onClick = [this] { openAutoGainWindow(); };

    setSize (166, 292);
}

InputChannelPanel::~InputChannelPanel() = default;

Tandem2Component& InputChannelPanel::screen() const
{
    return *asTandem2Component (deviceRoot);
}

void InputChannelPanel::openDenoiseWindow()
{
    if (! denoiseButton.getToggleState())
    {
        denoiseButton.setToggleState (false, juce::dontSendNotification);
        return;
    }

    auto& s = screen();
    s.runGuarded ([this, &s] {
        // A window still open ends first, so its end of the measurement mode does not
        // follow this one's beginning.
        s.denoiseWindow.reset();
        s.stopPolling();
        if (s.device != nullptr)
            s.device->triggers().record().command = static_cast<std::uint16_t> (4);
        s.resumePolling();

        s.showMeasurementOverlay (true, 1);
        auto* window = new DenoiseWindow (juce::translate ("Denoise"),
                                          std::make_unique<DenoiseMainComponent> (this, [safe = juce::Component::SafePointer<InputChannelPanel> (this)] (bool ok) {
                                              if (safe != nullptr)
                                                  safe->onDenoiseFinished (ok);
                                          }));
        s.denoiseWindow.reset (window);
        bindWindowContent (s, *window);
    });
}

void InputChannelPanel::openAutoGainWindow()
{
    auto& s = screen();
    s.runGuarded ([this, &s] {
        s.autoGainWindow.reset();
        s.stopPolling();
        if (s.device != nullptr)
            s.device->triggers().record().command = static_cast<std::uint16_t> (4);
        s.resumePolling();

        s.showMeasurementOverlay (true, 0);
        auto* window = new AutoGainWindow (juce::translate ("AutoGain"),
                                           std::make_unique<AutoGainMainComponent> (this, [safe = juce::Component::SafePointer<InputChannelPanel> (this)] {
                                               if (safe != nullptr)
                                                   safe->onAutoGainFinished();
                                           }));
        s.autoGainWindow.reset (window);
        bindWindowContent (s, *window);
    });
}

void InputChannelPanel::endMeasurement()
{
    auto& s = screen();
    // A screen on its way out sends the end of the mode with its own last changes.
    if (s.isClosing())
        return;
    s.runGuarded ([&s] {
        s.stopPolling();
        if (s.device != nullptr)
            s.device->triggers().record().command = static_cast<std::uint16_t> (5);
        s.resumePolling();
    });
}

void InputChannelPanel::onDenoiseFinished (bool success)
{
    auto& s = screen();
    s.showMeasurementOverlay (false, 1);
    denoiseButton.setToggleState (success, juce::dontSendNotification);

    // A failed measurement leaves the unit's denoise off too, not only the button: the
    // click that opened the window had switched it on.
    if (! success && s.device != nullptr)
        *settingsByte (*s.device, channelIndex, false) = 0;

    endMeasurement();
}

void InputChannelPanel::onAutoGainFinished()
{
    screen().showMeasurementOverlay (false, 0);
    endMeasurement();
}

void InputChannelPanel::onCompressorClicked()
{
    if (compressorButton.getToggleState())
        return;
    gainReductionRing.level = gainReductionRing.minimum;
    gainReductionRing.repaint();
}

void InputChannelPanel::setHighSampleRateState (bool at96kHz)
{
    auto* device = asTandem2Component (deviceRoot) != nullptr ? screen().device : nullptr;
    if (at96kHz && device != nullptr)
    {
        if (denoiseButton.getToggleState())
            *settingsByte (*device, channelIndex, false) = 0;
        if (compressorButton.getToggleState())
            *settingsByte (*device, channelIndex, true) = 0;
    }
    denoiseCover.setVisible (at96kHz);
    compressorCover.setVisible (at96kHz);
}

void InputChannelPanel::resized()
{
    NamedPanel::resized();

    gainKnob.setBounds (51, 86, 92, 94);
    gainReductionRing.setBounds (51, 86, 92, 94);

    const auto centreKey = [] (Button& b, juce::Rectangle<int> cell) {
        const auto& first = b.images[0];
        const int w = first.isEmpty() ? cell.getWidth() : first.width;
        const int h = first.isEmpty() ? cell.getHeight() : first.height;
        b.setBounds (juce::Rectangle<int> (w, h).withCentre (cell.getCentre()));
    };
    centreKey (cleanButton, { 33, 192, 43, 22 });
    centreKey (warmButton, { 76, 192, 43, 22 });
    centreKey (vividButton, { 119, 192, 43, 22 });

    denoiseButton.setBounds (32, 224, 63, 22);
    denoiseCover.setBounds (32, 224, 63, 22);
    compressorButton.setBounds (98, 224, 63, 22);
    compressorCover.setBounds (98, 224, 63, 22);
    muteButton.setBounds (62, 256, 69, 26);
    autoGainButton.setBounds (37, 159, 19, 21);
    levelScale.setBounds (2, 50, 13, 196);
    levelMeter.setBounds (18, 48, 9, 198);
    clipMark.setBounds (18, 43, 9, 4);

    if (channelIndex == 0)
    {
        channelIcon.setBounds (91, 11, 10, 27);
        if (phantomPowerButton != nullptr)
            phantomPowerButton->setBounds (81, 48, 31, 22);
        lowCutButton.setBounds (47, 48, 31, 22);
        clipGuardButton.setBounds (115, 48, 31, 22);
    }
    else
    {
        channelIcon.setBounds (83, 12, 27, 25);
        lowCutButton.setBounds (64, 48, 31, 22);
        clipGuardButton.setBounds (98, 48, 31, 22);
    }
}

} // namespace varsel::component::tandem2
