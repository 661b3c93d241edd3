#pragma once

#include <controls/DeviceRoot.h>
#include <controls/ImageButtons.h>
#include <controls/Meters.h>
#include <controls/Panels.h>
#include <controls/PresetComboBox.h>
#include <controls/Sliders.h>
#include <controls/Windows.h>

#include <params/PresetManager.h>

#include <array>
#include <functional>

namespace varsel::component
{

// The pictures the processing panels share.
namespace processing
{
std::array<MultiRes, 4> powerButtonImages();
MultiRes knobImage();
std::array<MultiRes, 2> levelMeterImages();
}

// What a ratio knob shows: the infinity sign at its maximum, "4:1" for a whole-number
// ratio, else "1:2.5".
Knob::ValueDisplay ratioDisplay (double value, double maximum, bool wholeRatio);

// What a time knob shows: whole milliseconds below 100 ms, else seconds to two decimals.
Knob::ValueDisplay timeDisplay (double milliseconds);

// The label as large as its text, centred in the column's width at the column's top.
void meterLabelLayout (juce::Label& label, juce::Rectangle<int> column);

// The absolute group path of a processing block opened from `owner`: the owner's absolute
// path followed by the block's identifier; the block's identifier alone for no owner path.
ref::IdentityPath blockGroupPath (ref::Identity* owner, const juce::Identifier& block);

// The frame of every processing panel: background, on/off button, title, preset
// selector and status bar. The panel's paths resolve against the strip that opened it.
class PluginBaseComponent : public Picture, public DeviceRootReferrer, public ref::Identity
{
public:
    PluginBaseComponent (ref::IdentityPath ownPath, ref::Identity* owner, DeviceRoot* root, ref::IdentityPath activationPath,
                         const juce::String& title, preset::PresetScope scope, MultiRes background);
    ~PluginBaseComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int panelWidth = 945;
    static constexpr int panelHeight = 593;

    Button onOffButton;
    juce::Label titleLabel;
    juce::Label presetLabel;
    preset::PresetManager presetManager;
    PresetComboBox presetSelector;
    StatusBar statusBar;
};

// The knob row of the compressor and expander: threshold, ratio, attack and release.
class PluginKnobsPanel : public Panel
{
public:
    PluginKnobsPanel (ref::IdentityPath thresholdPath, ref::IdentityPath ratioPath, ref::IdentityPath attackPath,
                      ref::IdentityPath releasePath, double thresholdMin, double thresholdMax, double ratioMin,
                      double ratioMax, bool wholeRatio, bool decoupledRatio, double attackMin, double attackMax,
                      double releaseMin, double releaseMax);
    ~PluginKnobsPanel() override;

    void resized() override;

    std::array<juce::Label, 4> captions;
    Knob threshold;
    HackyKnob ratio;
    Knob attack;
    Knob release;
};

// Lays out a row of four captioned knobs as the knob rows of the processing panels do.
void layoutKnobRow (juce::Component& row, std::array<juce::Label, 4>& captions, std::array<Knob*, 4> knobs);

// The meter column: three meters with their scales and captions, and one knob.
class PluginInOutMetersPanel : public Panel
{
public:
    using LevelFunction = std::function<float (Meter&)>;

    PluginInOutMetersPanel (ref::IdentityPath firstPath, std::vector<ref::IdentityPath> secondPaths,
                            std::vector<ref::IdentityPath> thirdPaths, std::array<MultiRes, 2> firstImages,
                            std::array<MultiRes, 2> secondImages, std::array<MultiRes, 2> thirdImages,
                            LevelFunction secondFunction, LevelFunction thirdFunction, MultiRes firstScale,
                            MultiRes secondScale, const juce::String& topCaption, const juce::String& firstCaption,
                            const juce::String& thirdCaption, const juce::String& knobCaption, ref::IdentityPath knobPath,
                            double knobMin, double knobMax, const juce::String& knobUnit);
    ~PluginInOutMetersPanel() override;

    void resized() override;

    // Top caption, under the first meter, under the third meter, over the knob.
    std::array<juce::Label, 4> labels;
    Meter first;
    Meter second;
    Meter third;
    Picture firstScale;
    Picture secondScale;
    Knob knob;
};

// Places the three meters, two scales and three captions of a meter column in its top
// `meterArea` rows; returns the first meter's top.
int layoutMeterColumn (juce::Component& column, std::array<Meter*, 3> meters, std::array<Picture*, 2> scales,
                       std::array<juce::Label*, 3> captions, int meterArea);

} // namespace varsel::component
