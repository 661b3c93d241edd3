#include "tandem6/wizard/AutoSetupPages.h"
#include "tandem6/wizard/PropertyPathRegistry.h"

#include <app/Fonts.h>
#include <app/ZTLookAndFeel.h>
#include <controls/Artwork.h>
#include <controls/Layout.h>
#include <params/TreeIdentifiers.h>

namespace varsel::component::tandem6
{
namespace
{

ref::IdentityPath in (const juce::Identifier& group, const juce::Identifier& property)
{
    return ref::joinIdentifiers (group, property);
}

std::vector<ref::IdentityPath> blockPaths (const juce::Identifier& group, std::initializer_list<juce::Identifier> properties)
{
    std::vector<ref::IdentityPath> paths { ref::IdentityPath() };
    for (const auto& p : properties)
        paths.push_back (in (group, p));
    return paths;
}

const std::array<int, 4> noCaption { ZTLookAndFeel::textColourId, ZTLookAndFeel::transparentColourId,
                                     ZTLookAndFeel::transparentColourId, ZTLookAndFeel::transparentColourId };

// A 23 x 23 indicator: a grey cross box when off, a green check box when on.
std::array<MultiRes, 4> indicatorImages()
{
    return { artwork::picture ("t6wiz_indicator_off"), MultiRes(), MultiRes(), artwork::picture ("t6wiz_indicator_on") };
}

Label rowLabel (const juce::String& text, juce::Justification justification = juce::Justification::centredLeft)
{
    return Label ({}, {}, juce::translate (text), justification, makeBoldFont (16.0f));
}

} // namespace

// ---- pages 5 and 6 -----------------------------------------------------------------

AutoSetupProcessingChoicePanel::AutoSetupProcessingChoicePanel (AutoSetupBaseComponent* wizard, MultiRes images,
                                                                const juce::String& title, std::vector<ref::IdentityPath> paths,
                                                                const juce::String& onAnswer, const juce::StringArray& onLines,
                                                                const juce::String& offAnswer, const juce::StringArray& offLines,
                                                                const juce::String& noteText)
    : AutoSetupPanel (wizard, std::move (images), juce::translate (title), {}),
      ref::ListeningPropertyBinder (std::move (paths))
{
    columns[0] = makeAnswerColumn (onAnswer, onLines);
    columns[1] = makeAnswerColumn (offAnswer, offLines);
    for (auto& column : columns)
    {
        addColumn (*this, column);
        addAndMakeVisible (*column.button);
    }
    note = makeTextLine (juce::translate (noteText), juce::Justification::centred, makeFont (17.0f));
    addAndMakeVisible (*note);
}

AutoSetupProcessingChoicePanel::~AutoSetupProcessingChoicePanel() = default;

void AutoSetupProcessingChoicePanel::resized()
{
    const auto r = layoutAreas();
    const auto [left, right] = twoColumns (r);
    layoutColumn (columns[0], r, left.getStart(), left.getLength(), 45, 62, 160);
    layoutColumn (columns[1], r, right.getStart(), right.getLength(), 45, 62, 160);
    note->setBounds (0, getHeight() - 24 - 47, getWidth(), 47);
}

AutoSetupCompressorPanel::AutoSetupCompressorPanel (AutoSetupBaseComponent* wizard)
    : AutoSetupProcessingChoicePanel (
          wizard, artwork::picture ("t6wiz_compressor"), "Would you like to use a compressor?",
          blockPaths (ids::Compressor, { ids::Active, ids::Attack, ids::Release, ids::Ratio, ids::Threshold, ids::Makeup }),
          "Compressor ON", { "*Provides a consistent level", "*Signal sounds louder", "*Ideal for finished sound" },
          "Compressor OFF", { "*Capture the raw signal", "and process it later" },
          "Attention! Turning the compressor on will overwrite your previous compressor settings.")
{
    columns[0].button->onClick = [this] { answerOn(); };
    columns[1].button->onClick = [this] { answerOff(); };
}

AutoSetupCompressorPanel::~AutoSetupCompressorPanel() = default;

void AutoSetupCompressorPanel::answerOn()
{
    ref::setBoolValue (*this, in (ids::Compressor, ids::Active), true);
    ref::setDoubleValue (*this, in (ids::Compressor, ids::Attack), 34.0);
    ref::setDoubleValue (*this, in (ids::Compressor, ids::Release), 400.0);
    ref::setDoubleValue (*this, in (ids::Compressor, ids::Ratio), 2.234375);
    ref::setDoubleValue (*this, in (ids::Compressor, ids::Threshold), -30.85546875);
    ref::setDoubleValue (*this, in (ids::Compressor, ids::Makeup), 5.359375);
    nextPage();
}

void AutoSetupCompressorPanel::answerOff()
{
    ref::setBoolValue (*this, in (ids::Compressor, ids::Active), false);
    nextPage();
}

AutoSetupExpanderPanel::AutoSetupExpanderPanel (AutoSetupBaseComponent* wizard)
    : AutoSetupProcessingChoicePanel (
          wizard, artwork::picture ("t6wiz_expander"), "Would you like to use an expander?",
          blockPaths (ids::Expander, { ids::Active, ids::Attack, ids::Release, ids::Reduction, ids::Ratio, ids::Threshold }),
          "Expander ON", { "*Good for live streaming", "*Reduces background noise" },
          "Expander OFF", { "*Good for recording", "*Capture the raw signal", "and process it later" },
          "Attention! Turning the expander on will overwrite your previous expander settings.")
{
    columns[0].button->onClick = [this] { answerOn(); };
    columns[1].button->onClick = [this] { answerOff(); };
}

AutoSetupExpanderPanel::~AutoSetupExpanderPanel() = default;

void AutoSetupExpanderPanel::answerOn()
{
    ref::setBoolValue (*this, in (ids::Expander, ids::Active), true);
    ref::setDoubleValue (*this, in (ids::Expander, ids::Attack), 10.0);
    ref::setDoubleValue (*this, in (ids::Expander, ids::Release), 202.0);
    ref::setDoubleValue (*this, in (ids::Expander, ids::Reduction), 20.0);
    ref::setIntValue (*this, in (ids::Expander, ids::Ratio), 2);
    ref::setDoubleValue (*this, in (ids::Expander, ids::Threshold), -43.921875);
    nextPage();
}

void AutoSetupExpanderPanel::answerOff()
{
    ref::setBoolValue (*this, in (ids::Expander, ids::Active), false);
    goToPage (AutoSetupBaseComponent::confirmationPage);
}

// ---- page 8 ------------------------------------------------------------------------

AutoSetupConfirmationPanel::AutoSetupConfirmationPanel (AutoSetupBaseComponent* wizard)
    : AutoSetupPanel (wizard,
                      artwork::picture (wizard != nullptr && wizard->advancedMode ? "t6wiz_confirm_advanced" : "t6wiz_confirm_basic"),
                      juce::translate ("Autosetup has optimized these settings for you:"), {}),
      ref::ListeningPropertyBinder (std::vector<ref::IdentityPath> {
          ref::IdentityPath(), { ids::Volume, true }, { ids::PhantomPower, true }, { ids::HighPassFilter, true },
          in (ids::Expander, ids::Active), in (ids::Compressor, ids::Active), in (ids::Equalizer, ids::Active) }),
      phantomLabel ({}, {}, juce::translate ("+48V"), juce::Justification::centredLeft, makeBoldFont (16.0f)),
      phantomIndicator (tooltips::TooltipRange::none, {}, indicatorImages(), false, false, {}, noCaption, makeFont (12.0f), 0),
      lowCutLabel ({}, {}, juce::translate ("Low-cut filter"), juce::Justification::centredLeft, makeBoldFont (16.0f)),
      lowCutIndicator (tooltips::TooltipRange::none, {}, indicatorImages(), false, false, {}, noCaption, makeFont (12.0f), 0),
      gainLabel ({}, {}, juce::translate ("Gain level"), juce::Justification::centredLeft, makeBoldFont (16.0f)),
      gainValue ({}, {}, {}, juce::Justification::centred, makeBoldFont (16.0f)),
      expanderLabel ({}, {}, juce::translate ("Expander"), juce::Justification::centredLeft, makeBoldFont (16.0f)),
      expanderIndicator (tooltips::TooltipRange::none, {}, indicatorImages(), false, false, {}, noCaption, makeFont (12.0f), 0),
      compressorLabel ({}, {}, juce::translate ("Compressor"), juce::Justification::centredLeft, makeBoldFont (16.0f)),
      compressorIndicator (tooltips::TooltipRange::none, {}, indicatorImages(), false, false, {}, noCaption, makeFont (12.0f), 0),
      equalizerLabel ({}, {}, juce::translate ("EQ deactivated; settings preserved"), juce::Justification::bottomLeft,
                      makeBoldFont (16.0f)),
      equalizerNote ({}, {}, juce::translate ("(activate EQ in main window if needed)"), juce::Justification::topLeft,
                     makeFont (17.0f)),
      equalizerIndicator (tooltips::TooltipRange::none, {}, indicatorImages(), false, false, {}, noCaption, makeFont (12.0f), 0),
      finishButton (1, juce::translate ("Finish"), makeBoldFont (15.0f))
{
    const bool advanced = owner != nullptr && owner->advancedMode;
    juce::Component* members[] = { &phantomLabel, &phantomIndicator, &lowCutLabel, &lowCutIndicator, &gainLabel, &gainValue,
                                   &expanderLabel, &expanderIndicator, &compressorLabel, &compressorIndicator,
                                   &equalizerLabel, &equalizerNote, &equalizerIndicator, &finishButton };
    for (auto* member : members)
        addAndMakeVisible (member);
    for (auto* advancedOnly : { (juce::Component*) &phantomLabel, (juce::Component*) &phantomIndicator, (juce::Component*) &lowCutLabel,
                                (juce::Component*) &lowCutIndicator, (juce::Component*) &expanderLabel,
                                (juce::Component*) &expanderIndicator, (juce::Component*) &compressorLabel,
                                (juce::Component*) &compressorIndicator, (juce::Component*) &equalizerLabel,
                                (juce::Component*) &equalizerNote, (juce::Component*) &equalizerIndicator })
        advancedOnly->setVisible (advanced);
    // The indicators only show; a click on one changes nothing.
    for (auto* indicator : { &phantomIndicator, &lowCutIndicator, &expanderIndicator, &compressorIndicator, &equalizerIndicator })
        indicator->setInterceptsMouseClicks (false, false);
    finishButton.onClick = [this] { finish(); };
}

AutoSetupConfirmationPanel::~AutoSetupConfirmationPanel() = default;

void AutoSetupConfirmationPanel::bindingsComplete()
{
    using ref::getBoolValue;
    phantomIndicator.setToggleState (getBoolValue (*this, { ids::PhantomPower, true }), juce::dontSendNotification);
    lowCutIndicator.setToggleState (getBoolValue (*this, { ids::HighPassFilter, true }), juce::dontSendNotification);
    gainValue.setText (juce::String (juce::roundToInt (ref::getDoubleValue (*this, { ids::Volume, true }))) + " "
                           + juce::translate ("dB"),
                       juce::dontSendNotification);
    expanderIndicator.setToggleState (getBoolValue (*this, in (ids::Expander, ids::Active)), juce::dontSendNotification);
    compressorIndicator.setToggleState (getBoolValue (*this, in (ids::Compressor, ids::Active)), juce::dontSendNotification);
    equalizerIndicator.setToggleState (! getBoolValue (*this, in (ids::Equalizer, ids::Active)), juce::dontSendNotification);
}

void AutoSetupConfirmationPanel::valueChanged (juce::Value& changed)
{
    const auto* declared = ref::Registry::find (*this, changed);
    if (declared == nullptr || *declared != ref::IdentityPath (ids::Volume, true))
        return;
    gainValue.setText (juce::String (roundVarToInt (changed.getValue())) + " " + juce::translate ("dB"), juce::dontSendNotification);
}

void AutoSetupConfirmationPanel::resized()
{
    const auto r = layoutAreas();
    const int left = juce::jmin (r.getWidth(), 147);
    const int labelWidth = juce::jmin (r.getWidth() - 147, 557);
    const int cellX = r.getX() + left + labelWidth;
    const int cellWidth = juce::jmin (juce::jmax (0, r.getWidth() - left - labelWidth), 100);

    auto rest = r;
    rest.removeFromTop (juce::jmin (rest.getHeight(), 26));
    auto nextRow = [&rest] { return rest.removeFromTop (juce::jmin (47, rest.getHeight())); };
    auto place = [&] (juce::Rectangle<int> row, juce::Label& label, juce::Component& cellContent, bool fillCell) {
        label.setBounds (r.getX() + left, row.getY(), labelWidth, row.getHeight());
        const juce::Rectangle<int> cell (cellX, row.getY(), cellWidth, row.getHeight());
        if (fillCell)
            cellContent.setBounds (cell);
        else
            cellContent.setBounds (cell.withSizeKeepingCentre (23, 23));
    };

    place (nextRow(), phantomLabel, phantomIndicator, false);
    place (nextRow(), lowCutLabel, lowCutIndicator, false);
    place (nextRow(), gainLabel, gainValue, true);
    place (nextRow(), expanderLabel, expanderIndicator, false);
    place (nextRow(), compressorLabel, compressorIndicator, false);
    const auto eqRow = nextRow();
    place (eqRow, equalizerLabel, equalizerIndicator, false);
    auto eqText = juce::Rectangle<int> (r.getX() + left, eqRow.getY(), labelWidth, eqRow.getHeight());
    equalizerLabel.setBounds (eqText.removeFromTop (juce::jmin (eqText.getHeight(), 23)));
    equalizerNote.setBounds (eqText);

    finishButton.setBounds (r.getX() + (r.getWidth() - 160) / 2, r.getBottom() - 30, 160, 30);
}

void AutoSetupConfirmationPanel::finish()
{
    // Deleting the window inside the click would pull the button (and the window's
    // peer handling the click) away under the framework: the window goes once the
    // click has been handled.
    juce::Component::SafePointer<juce::Component> window (getTopLevelComponent());
    if (window == nullptr || window.getComponent() == this)
        return;
    window->setVisible (false);
    juce::MessageManager::callAsync ([window] {
        if (auto* w = window.getComponent())
            delete w;
    });
}

} // namespace varsel::component::tandem6
