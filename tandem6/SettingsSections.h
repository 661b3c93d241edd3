#pragma once

#include <controls/ComboBox.h>
#include <controls/DeviceRoot.h>
#include <controls/ImageButtons.h>
#include <controls/Panels.h>
#include <controls/Windows.h>

#include <memory>
#include <vector>

namespace varsel::component::tandem6
{

// The "General" section of the settings window: device settings without a place on the
// screen, and "Overwrite input 1/2", which puts another input pair on USB input 1/2.
class GeneralSettingsComponent : public Component, public DeviceRootReferrer, public ref::ListeningPropertyBinder
{
public:
    explicit GeneralSettingsComponent (DeviceRoot* root);
    ~GeneralSettingsComponent() override;

    void bindingsComplete() override;
    void onOverwriteToggled();
    void paint (juce::Graphics&) override;
    void resized() override;

    // The input pairs that can take the place of input 1/2, under the user's strip titles.
    static std::vector<SelectorOption> overwriteOptions();

    juce::uint8 rememberedSource = 4;
    juce::Label volumeMapLabel, bufferSizeLabel, brightnessLabel, mobileModeLabel, summedLabel, overwriteLabel;
    juce::Label hintLine1, hintLine2, hintLine3;
    ComboBox volumeMapSelector, bufferSizeSelector, brightnessSelector;
    CapsuleToggleButton mobileModeSwitch;
    CapsuleToggleButton overwriteSwitch;
    juce::String channelNamesPrefix { settings::channelNamesSection };
    std::unique_ptr<ComboBox> overwriteSelector;
    ButtonDisabledOverlay overwriteOverlay { tooltips::TooltipRange::none };

private:
    ref::PropertyInterface* sourceProperty() const;
};

// One row of the channel-mapping table: the driver's pair name and what arrives there.
struct MappingRow
{
    juce::String driverPairName;
    juce::String displayName;
};

// The read-only table of the nine USB input pairs.
class ChannelMappingTable : public Component, public juce::TableListBoxModel
{
public:
    explicit ChannelMappingTable (std::vector<MappingRow> rows);
    ~ChannelMappingTable() override;

    void setRows (std::vector<MappingRow> newRows);
    void resized() override;

    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics&, int row, int column, int width, int height, bool selected) override;

    std::vector<MappingRow> rows;
    juce::TableListBox list;
};

// The "Channel mapping info" section: which source reaches each USB input pair.
class MappingInfoComponent : public Component, public DeviceRootReferrer, public ref::ListeningPropertyBinder
{
public:
    explicit MappingInfoComponent (DeviceRoot* root);
    ~MappingInfoComponent() override;

    void updateRows (bool updateTable);
    void valueChanged (juce::Value&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    std::unique_ptr<ChannelMappingTable> table;
    juce::String channelNamesPrefix { settings::channelNamesSection };
    juce::int8 overwriteSource = 0;
    std::vector<MappingRow> rows;
};

} // namespace varsel::component::tandem6
