#include "tandem6/SettingsSections.h"

#include <app/Fonts.h>
#include <app/ZTLookAndFeel.h>
#include <controls/OptionTables.h>
#include <params/TreeIdentifiers.h>

namespace varsel::component::tandem6
{

namespace
{

// The user's title of an input pair's strip, else the pair's default name.
juce::String pairName (const InputPairName& pair, const juce::String& prefix)
{
    juce::String name;
    if (pair.channelNameKey.isNotEmpty())
        name = settings::getValue ({ prefix }, pair.channelNameKey, {});
    return name.isNotEmpty() ? name : pair.defaultName;
}

void styleLabel (juce::Label& label, const char* text, int colourId)
{
    label.setText (juce::translate (text), juce::dontSendNotification);
    label.setFont (makeFont (14.0f));
    label.setJustificationType (juce::Justification::centredLeft);
    label.setBorderSize ({ 1, 0, 1, 5 });
    label.setColour (juce::Label::textColourId, label.findColour (colourId));
}

std::vector<ref::IdentityPath> binderPaths()
{
    return { ref::IdentityPath(), ref::IdentityPath (ids::Input12Source, true) };
}

} // namespace

// ---- general settings --------------------------------------------------------------------

std::vector<SelectorOption> GeneralSettingsComponent::overwriteOptions()
{
    std::vector<SelectorOption> options;
    for (const auto& pair : inputPairNames())
        if (pair.driverPairName != "Input 1/2" && pair.driverPairName != "Input 17/18")
            options.push_back ({ (juce::uint32) pair.code, pairName (pair, settings::channelNamesSection), nullptr });
    return options;
}

GeneralSettingsComponent::GeneralSettingsComponent (DeviceRoot* root)
    : DeviceRootReferrer (root),
      ref::ListeningPropertyBinder (binderPaths()),
      volumeMapSelector (ref::makeRelativePath (ids::MasterSliderMap), masterTargetOptionsTandem6()),
      bufferSizeSelector (ref::makeRelativePath (ids::BufferSize), bufferSizeOptions()),
      brightnessSelector (ref::makeRelativePath (ids::LEDBrightness), ledBrightnessOptionsTandem6()),
      mobileModeSwitch (ref::makeRelativePath (ids::MobileStreamingMode)),
      overwriteSwitch ({})
{
    styleLabel (volumeMapLabel, "Map native volume controls to:", ZTLookAndFeel::textColourId);
    styleLabel (bufferSizeLabel, "Buffer size:", ZTLookAndFeel::textColourId);
    styleLabel (brightnessLabel, "LED brightness:", ZTLookAndFeel::textColourId);
    styleLabel (mobileModeLabel, "Mobile streaming mode", ZTLookAndFeel::textColourId);
    styleLabel (summedLabel, "Inputs 1 & 2 summed to mono", ZTLookAndFeel::dimLabelTextColourId);
    styleLabel (overwriteLabel, "Overwrite input 1/2", ZTLookAndFeel::textColourId);
    styleLabel (hintLine1, "in case your OS or software can only", ZTLookAndFeel::dimLabelTextColourId);
    styleLabel (hintLine2, "use input 1/2 and you want another", ZTLookAndFeel::dimLabelTextColourId);
    styleLabel (hintLine3, "channel as input", ZTLookAndFeel::dimLabelTextColourId);

    overwriteSelector = std::make_unique<ComboBox> (ref::makeRelativePath (ids::Input12Source), overwriteOptions());

    for (juce::Component* c : std::initializer_list<juce::Component*> {
             &volumeMapLabel, &volumeMapSelector, &bufferSizeLabel, &bufferSizeSelector, &brightnessLabel, &brightnessSelector,
             &mobileModeLabel, &mobileModeSwitch, &summedLabel, &overwriteLabel, &overwriteSwitch, &hintLine1, &hintLine2,
             &hintLine3, overwriteSelector.get() })
        addAndMakeVisible (c);
    addChildComponent (overwriteOverlay);

    overwriteSwitch.onClick = [this] { onOverwriteToggled(); };
    setSize (400, 200);
}

GeneralSettingsComponent::~GeneralSettingsComponent() = default;

ref::PropertyInterface* GeneralSettingsComponent::sourceProperty() const
{
    return ref::Registry::findByPath (*this, ref::IdentityPath (ids::Input12Source, true));
}

void GeneralSettingsComponent::bindingsComplete()
{
    auto* property = sourceProperty();
    const bool overwriting = property != nullptr && (bool) property->getValueObject().getValue();
    overwriteSwitch.setToggleState (overwriting, juce::dontSendNotification);
    overwriteOverlay.setVisible (! overwriting);
}

void GeneralSettingsComponent::onOverwriteToggled()
{
    auto* property = sourceProperty();
    if (overwriteSwitch.getToggleState())
    {
        overwriteSwitch.setToggleState (true, juce::dontSendNotification);
        overwriteOverlay.setVisible (false);
        if (property != nullptr)
            property->getValueObject() = juce::var ((int) rememberedSource);
    }
    else
    {
        overwriteSwitch.setToggleState (false, juce::dontSendNotification);
        overwriteOverlay.setVisible (true);
        rememberedSource = (juce::uint8) (property != nullptr ? (int) property->getValueObject().getValue() : 0);
        if (property != nullptr)
            property->getValueObject() = juce::var (0);
    }
}

void GeneralSettingsComponent::paint (juce::Graphics& g)
{
    g.fillAll (findColour (ZTLookAndFeel::windowBackgroundColourId));
}

void GeneralSettingsComponent::resized()
{
    const int w = getWidth();
    const int inner = juce::jmax (w - 40, 0);
    const int labelColumn = juce::jmin (inner, 240);
    const int controlX = labelColumn + 20, controlWidth = inner - labelColumn, switchX = w - 54;

    const std::pair<juce::Label*, ComboBox*> selectorRows[] = { { &volumeMapLabel, &volumeMapSelector },
                                                                { &bufferSizeLabel, &bufferSizeSelector },
                                                                { &brightnessLabel, &brightnessSelector } };
    int y = 0;
    for (auto [label, selector] : selectorRows)
    {
        label->setBounds (20, y, labelColumn, 27);
        selector->setBounds (controlX, y, controlWidth, 27);
        y += 44;
    }
    mobileModeLabel.setBounds (20, 130, inner - 34, 15);
    mobileModeSwitch.setBounds (switchX, 129, 34, 18);
    summedLabel.setBounds (20, 145, inner, 15);
    overwriteLabel.setBounds (20, 175, inner - 34, 15);
    overwriteSwitch.setBounds (switchX, 174, 34, 18);
    hintLine1.setBounds (20, 190, inner, 15);
    hintLine2.setBounds (20, 205, inner, 15);
    overwriteSelector->setBounds (controlX, 215, controlWidth, 27);
    overwriteOverlay.setBounds (controlX, 215, controlWidth, 27);
    hintLine3.setBounds (20, 220, inner, 15);

    if (overwriteSelector->getSelectedId() == 0)
        overwriteSelector->setText (" - - - ", juce::dontSendNotification);
}

// ---- channel mapping ---------------------------------------------------------------------

ChannelMappingTable::ChannelMappingTable (std::vector<MappingRow> initialRows) : rows (std::move (initialRows))
{
    list.setModel (this);
    list.setColour (juce::ListBox::outlineColourId, findColour (ZTLookAndFeel::textColourId));
    list.setColour (juce::ListBox::backgroundColourId, findColour (ZTLookAndFeel::panelBackgroundColourId));
    auto& header = list.getHeader();
    header.setColour (juce::TableHeaderComponent::backgroundColourId, findColour (ZTLookAndFeel::raisedBackgroundColourId));
    header.setColour (juce::TableHeaderComponent::textColourId, findColour (ZTLookAndFeel::textColourId));
    header.setColour (juce::TableHeaderComponent::outlineColourId, findColour (ZTLookAndFeel::textColourId));
    const int flags = juce::TableHeaderComponent::defaultFlags;
    header.addColumn (juce::translate ("USB input channel"), 1, 171, 171, 171, flags);
    header.addColumn (juce::translate ("Name"), 2, 170, 170, 170, flags);
    list.setRowHeight (30);
    addAndMakeVisible (list);
    list.updateContent();
}

ChannelMappingTable::~ChannelMappingTable()
{
    list.setModel (nullptr);
}

void ChannelMappingTable::setRows (std::vector<MappingRow> newRows)
{
    rows = std::move (newRows);
    list.updateContent();
    list.repaint();
}

void ChannelMappingTable::resized()
{
    list.setBounds (getLocalBounds().reduced (8));
}

int ChannelMappingTable::getNumRows()
{
    return (int) inputPairNames().size();
}

void ChannelMappingTable::paintRowBackground (juce::Graphics& g, int, int width, int height, bool)
{
    g.setColour (findColour (ZTLookAndFeel::textColourId));
    g.drawLine (0.0f, (float) height - 0.5f, (float) width, (float) height - 0.5f, 1.0f);
}

void ChannelMappingTable::paintCell (juce::Graphics& g, int row, int column, int width, int height, bool)
{
    if (row < 0 || row >= (int) rows.size())
        return;
    g.setColour (findColour (ZTLookAndFeel::textColourId));
    g.setFont (makeFont (14.0f));
    const auto& entry = rows[(std::size_t) row];
    g.drawText (column == 1 ? entry.driverPairName : entry.displayName, 10, 0, width - 4, height, juce::Justification::centredLeft, true);
    if (column == 1)
        g.fillRect (width - 1, 0, 1, height);
}

MappingInfoComponent::MappingInfoComponent (DeviceRoot* root)
    : DeviceRootReferrer (root), ref::ListeningPropertyBinder (binderPaths())
{
    updateRows (false);
    table = std::make_unique<ChannelMappingTable> (rows);
    addAndMakeVisible (*table);
}

MappingInfoComponent::~MappingInfoComponent() = default;

void MappingInfoComponent::updateRows (bool updateTable)
{
    rows.clear();
    const auto& pairs = inputPairNames();
    for (const auto& pair : pairs)
    {
        auto display = pairName (pair, channelNamesPrefix);
        if (pair.driverPairName == "Input 1/2")
            for (const auto& source : pairs)
                if (source.code == overwriteSource)
                {
                    display = pairName (source, channelNamesPrefix);
                    break;
                }
        rows.push_back ({ pair.driverPairName, display });
    }
    if (updateTable && table != nullptr)
        table->setRows (rows);
}

void MappingInfoComponent::valueChanged (juce::Value&)
{
    auto* property = ref::Registry::findByPath (*this, ref::IdentityPath (ids::Input12Source, true));
    overwriteSource = (juce::int8) (property != nullptr ? (int) property->getValueObject().getValue() : 0);
    updateRows (true);
}

void MappingInfoComponent::paint (juce::Graphics& g)
{
    g.fillAll (findColour (ZTLookAndFeel::windowBackgroundColourId));
}

void MappingInfoComponent::resized()
{
    table->setBounds (20, 0, 359, 316);
}

} // namespace varsel::component::tandem6
