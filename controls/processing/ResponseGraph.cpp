#include "ResponseGraph.h"

#include <controls/Artwork.h>

#include <app/Fonts.h>
#include <app/ZTLookAndFeel.h>

#include <cmath>

namespace varsel::component
{

namespace
{

bool anyBound (const ref::ListeningPropertyBinder& binder)
{
    for (auto* p : binder.bound)
        if (p != nullptr)
            return true;
    return false;
}

juce::var boundVar (const ref::ListeningPropertyBinder& binder, std::size_t slot)
{
    if (slot < binder.bound.size() && binder.bound[slot] != nullptr)
        return binder.bound[slot]->getValueObject().getValue();
    return {};
}

} // namespace

// ---- ComponentBoundsConstrainer ------------------------------------------------------

void ComponentBoundsConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                                              const juce::Rectangle<int>& limits, bool isStretchingTop,
                                              bool isStretchingLeft, bool isStretchingBottom, bool isStretchingRight)
{
    const int left = juce::jmin (limits.getX() + leftInset, limits.getRight());
    const int top = juce::jmin (limits.getY() + topInset, limits.getBottom());
    const int right = juce::jmax (left, limits.getRight() - rightInset);
    const int bottom = juce::jmax (top, limits.getBottom() - bottomInset);
    juce::ComponentBoundsConstrainer::checkBounds (bounds, previousBounds, { left, top, right - left, bottom - top },
                                                   isStretchingTop, isStretchingLeft, isStretchingBottom, isStretchingRight);
}

// ---- tip texts -----------------------------------------------------------------------

juce::String frequencyText (double hertz)
{
    // The format takes an int: handing it the double would print garbage.
    return juce::String::formatted ("%d Hz", (int) std::nearbyint (hertz));
}

juce::String gainText (double decibels)
{
    return juce::String::formatted ("%.1f dB", decibels);
}

juce::String qText (double q)
{
    return juce::String::formatted ("%.3f Q", q);
}

// ---- ControlPoint --------------------------------------------------------------------

ControlPoint::ControlPoint (std::vector<ref::IdentityPath> paths, const juce::String& labelText, float lowestFrequency,
                            float highestFrequency, float lowGain, float highGain, float highDragGain,
                            ControlPointInfoTip* infoTip, MultiRes normal, MultiRes dragging, MultiRes disabled,
                            double lowQ, double highQ, double qChangePerPixel, double resetGain, double wheel)
    : ref::ListeningPropertyBinder (std::move (paths)),
      normalImage (std::move (normal)),
      draggingImage (std::move (dragging)),
      disabledImage (std::move (disabled)),
      logLowestFrequency (std::log10 (lowestFrequency)),
      logHighestFrequency (std::log10 (highestFrequency)),
      lowestGain (lowGain),
      highestGain (highGain),
      highestDragGain (highDragGain),
      qPerPixel (qChangePerPixel),
      doubleClickGain (resetGain),
      wheelFactor (wheel),
      lowestQ (lowQ),
      highestQ (highQ),
      tip (infoTip)
{
    numberLabel.setText (labelText, juce::dontSendNotification);
    numberLabel.setFont (makeFont (13.0f));
    numberLabel.setColour (juce::Label::textColourId, findColour (ZTLookAndFeel::textColourId));
    numberLabel.setJustificationType (juce::Justification::centred);
    numberLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (numberLabel);
}

ControlPoint::~ControlPoint() = default;

juce::var ControlPoint::slotValue (int slot) const
{
    return boundVar (*this, (std::size_t) slot);
}

void ControlPoint::writeSlot (int slot, double value)
{
    if ((std::size_t) slot < bound.size() && bound[(size_t) slot] != nullptr)
        bound[(size_t) slot]->getValueObject().setValue (value);
}

void ControlPoint::place()
{
    auto* graph = getParentComponent();
    if (graph == nullptr || slotValue (frequencySlot).isVoid() || slotValue (gainSlot).isVoid())
        return;

    const double f = (double) slotValue (frequencySlot);
    const double g = (double) slotValue (gainSlot);
    const double W = graph->getWidth(), H = graph->getHeight();
    const double cx = std::nearbyint ((std::log10 (f) - logLowestFrequency) / (logHighestFrequency - logLowestFrequency) * W);
    const double cy = std::nearbyint (H - (g - lowestGain) / (highestGain - lowestGain) * H);
    // A frequency of zero (a unit that has not reported its bands yet) has no place on
    // the axis: the point stays where it was.
    constexpr double farOff = 1.0e6;
    if (! std::isfinite (cx) || ! std::isfinite (cy) || std::abs (cx) > farOff || std::abs (cy) > farOff)
        return;
    const int x = (int) cx, y = (int) cy;
    const int w = normalImage.width, h = normalImage.height;
    setBounds (x - w / 2, y - h / 2, w, h);
    repaint();
}

void ControlPoint::resized()
{
    place();
    numberLabel.setBounds (getLocalBounds());
    updateConstrainer();
}

void ControlPoint::updateConstrainer()
{
    // The centre may reach every edge of the graph, but not above the highest drag gain.
    const int w = getWidth(), h = getHeight();
    constrainer.setMinimumOnscreenAmounts (h - h / 2, w - w / 2, h / 2, w / 2);
    if (auto* graph = getParentComponent())
    {
        const double H = graph->getHeight();
        constrainer.topInset = (int) std::nearbyint (H - (highestDragGain - lowestGain) / (highestGain - lowestGain) * H);
    }
}

void ControlPoint::showTip()
{
    if (tip != nullptr)
        if (auto* graph = getParentComponent())
        {
            const auto p = getBounds();
            const int x = p.getRight() + ControlPointInfoTip::width > graph->getWidth() ? p.getX() - ControlPointInfoTip::width
                                                                                     : p.getRight();
            const int y = p.getBottom() + ControlPointInfoTip::height > graph->getHeight()
                              ? p.getY() - ControlPointInfoTip::height
                              : p.getBottom();
            tip->setBounds (x, y, ControlPointInfoTip::width, ControlPointInfoTip::height);
            tip->setVisible (true);
            tip->startTimer (ControlPointInfoTip::visibleMs);
        }
}

void ControlPoint::mouseDown (const juce::MouseEvent& e)
{
    showTip();
    if (e.mods.isCtrlDown())
    {
        qAtDragStart = (double) slotValue (qSlot);
        qDrag = true;
        return;
    }
    // The graph may have been resized since the point was last sized.
    updateConstrainer();
    dragger.startDraggingComponent (this, e);
    positionDrag = true;
    repaint();
}

void ControlPoint::mouseDrag (const juce::MouseEvent& e)
{
    if (qDrag)
    {
        const double dy = std::nearbyint ((double) e.getDistanceFromDragStartY());
        writeSlot (qSlot, juce::jlimit (lowestQ, highestQ, qAtDragStart - dy * qPerPixel));
        showTip();
        return;
    }
    if (! positionDrag)
        return;

    dragger.dragComponent (this, e, &constrainer);
    if (auto* graph = getParentComponent())
    {
        const auto centre = getBounds().getCentre();
        const double W = graph->getWidth(), H = graph->getHeight();
        const double f = std::pow (10.0, logLowestFrequency + (logHighestFrequency - logLowestFrequency) * centre.x / W);
        const double g = lowestGain + (highestGain - lowestGain) * (H - centre.y) / H;
        writeSlot (frequencySlot, f);
        writeSlot (gainSlot, g);
    }
    showTip();
}

void ControlPoint::mouseUp (const juce::MouseEvent&)
{
    positionDrag = false;
    qDrag = false;
    place();
    repaint();
}

void ControlPoint::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isShiftDown() || e.mods.isCtrlDown() || e.mods.isAltDown())
        return;
    writeSlot (gainSlot, doubleClickGain);
}

void ControlPoint::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (e.mods.isShiftDown() || e.mods.isCtrlDown() || e.mods.isAltDown())
        return;
    const double delta = wheel.isReversed ? -wheel.deltaY : wheel.deltaY;
    writeSlot (qSlot, juce::jlimit (lowestQ, highestQ, (double) slotValue (qSlot) + wheelFactor * delta));
    showTip();
}

void ControlPoint::valueChanged (juce::Value&)
{
    place();
    repaint();
}

bool ControlPoint::bandEnabled() const
{
    return (bool) slotValue (enabledSlot);
}

const MultiRes& ControlPoint::currentImage() const
{
    if (! bandEnabled() && ! disabledImage.isEmpty())
        return disabledImage;
    if (positionDrag && ! draggingImage.isEmpty())
        return draggingImage;
    return normalImage;
}

void ControlPoint::paint (juce::Graphics& g)
{
    currentImage().draw (g, g.getInternalContext().getPhysicalPixelScaleFactor(), getLocalBounds().toFloat(), doNotResize);
}

// ---- ControlPointInfoTip -------------------------------------------------------------

ControlPointInfoTip::ControlPointInfoTip (std::vector<ref::IdentityPath> paths, ControlPoint* controlPoint)
    : ref::ListeningPropertyBinder (std::move (paths)),
      point (controlPoint),
      enabledFrameColour (findColour (ZTLookAndFeel::accentColourId)),
      disabledFrameColour (findColour (ZTLookAndFeel::infoTipColourId)),
      bodyColour (findColour (ZTLookAndFeel::panelBackgroundColourId))
{
    for (auto* label : { &frequencyLabel, &gainLabel, &qLabel })
    {
        label->setFont (makeFont (13.0f));
        label->setColour (juce::Label::textColourId, findColour (ZTLookAndFeel::accentColourId));
        label->setJustificationType (juce::Justification::centredLeft);
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*label);
    }
    setInterceptsMouseClicks (false, false);
    setVisible (false);
}

ControlPointInfoTip::~ControlPointInfoTip()
{
    stopTimer();
}

void ControlPointInfoTip::valueChanged (juce::Value& value)
{
    switch (ref::Registry::indexOf (*this, value))
    {
        case ControlPoint::frequencySlot:
            frequencyLabel.setText (frequencyText ((double) value.getValue()), juce::dontSendNotification);
            break;
        case ControlPoint::gainSlot:
            gainLabel.setText (gainText ((double) value.getValue()), juce::dontSendNotification);
            break;
        case ControlPoint::qSlot:
            qLabel.setText (qText ((double) value.getValue()), juce::dontSendNotification);
            break;
        case ControlPoint::enabledSlot:
            repaint();
            break;
        default:
            break;
    }
}

void ControlPointInfoTip::resized()
{
    const auto inner = juce::Rectangle<int> (6, 1, juce::jmax (0, getWidth() - 12), juce::jmax (0, getHeight() - 2));
    const int row = inner.getHeight() / 3;
    frequencyLabel.setBounds (inner.getX(), inner.getY(), inner.getWidth(), row);
    gainLabel.setBounds (inner.getX(), inner.getY() + row, inner.getWidth(), row);
    qLabel.setBounds (inner.getX(), inner.getY() + 2 * row, inner.getWidth(), row);
}

void ControlPointInfoTip::paint (juce::Graphics& g)
{
    // An unbound switch reads as off.
    const bool on = (bool) boundVar (*this, ControlPoint::enabledSlot);
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (on ? enabledFrameColour : disabledFrameColour);
    g.fillRoundedRectangle (bounds, 4.0f);
    g.setColour (bodyColour);
    g.fillRoundedRectangle (bounds.getX() + 1.5f, bounds.getY() + 1.5f, juce::jmax (0.0f, bounds.getWidth() - 3.0f),
                            juce::jmax (0.0f, bounds.getHeight() - 3.0f), 2.5f);
}

void ControlPointInfoTip::timerCallback()
{
    setVisible (false);
    stopTimer();
}

// ---- ResponseGraph -------------------------------------------------------------------

namespace
{

std::vector<ref::IdentityPath> withEmptyFirst (std::vector<ref::IdentityPath> paths)
{
    paths.insert (paths.begin(), ref::IdentityPath());
    return paths;
}

} // namespace

ResponseGraph::ResponseGraph (std::vector<ref::IdentityPath> paths, float lowestFrequency, float highestFrequency,
                              float lowestGain, float highestGain, CurveFunction function, float thickness)
    : ref::ListeningPropertyBinder (withEmptyFirst (std::move (paths))), curveFunction (std::move (function))
{
    curve.logLowestFrequency = std::log10 (lowestFrequency);
    curve.logHighestFrequency = std::log10 (highestFrequency);
    curve.lowestGain = lowestGain;
    curve.highestGain = highestGain;
    curve.thickness = thickness;

    const auto path = [this] (std::size_t slot) { return slot < this->paths.size() ? this->paths[slot] : ref::IdentityPath(); };
    for (int b = 0; b < bandCount; ++b)
        tips.push_back (nullptr);
    for (int b = 0; b < bandCount; ++b)
    {
        const std::size_t s = (std::size_t) (5 * b);
        std::vector<ref::IdentityPath> pointPaths { path (s + 1), path (s + 2), path (s + 3), path (s + 5) };
        auto tip = std::make_unique<ControlPointInfoTip> (pointPaths, nullptr);
        points.push_back (std::make_unique<ControlPoint> (
            std::move (pointPaths), juce::translate (juce::String (b + 1)), lowestFrequency, highestFrequency, lowestGain,
            highestGain, 10.0f, tip.get(), artwork::picture ("proc_point_normal"), artwork::picture ("proc_point_dragging"),
            artwork::picture ("proc_point_disabled"), 0.1, 10.0, 0.01, 0.0, 1.0));
        tip->point = points.back().get();
        tips[(std::size_t) b] = std::move (tip);
    }

    setOpaque (false);
    curveColour = findColour (ZTLookAndFeel::accentColourId);
    for (auto& point : points)
        addAndMakeVisible (*point);
    for (auto& tip : tips)
        addChildComponent (*tip);
}

ResponseGraph::~ResponseGraph() = default;

ResponseGraph::Parameters ResponseGraph::readParameters() const
{
    Parameters p;
    const auto number = [this] (std::size_t slot) {
        const auto v = boundVar (*this, slot);
        return v.isVoid() ? 0.0 : (double) v;
    };
    for (std::size_t b = 0; b < (std::size_t) bandCount; ++b)
    {
        auto& band = p.bands[b];
        const std::size_t s = 5 * b;
        band.frequency = number (s + 1);
        band.q = number (s + 2);
        band.gain = number (s + 3);
        band.type = (juce::uint8) (int) number (s + 4);
        band.enabled = number (s + 5) != 0.0;
    }
    p.sampleRate = number (21);
    return p;
}

void ResponseGraph::updateCurve()
{
    if (! curveOutOfDate || boundVar (*this, 1).isVoid() || ! curveFunction)
        return;
    curveFunction (curve, readParameters());
    curveOutOfDate = false;
}

void ResponseGraph::paint (juce::Graphics& g)
{
    if (! anyBound (*this))
        return;
    updateCurve();
    if (curve.points.empty())
        return;

    const double w = getWidth(), h = getHeight();
    const double span = curve.logHighestFrequency - curve.logLowestFrequency;
    const double range = curve.highestGain - curve.lowestGain;
    juce::Path path;
    bool first = true;
    for (const auto& p : curve.points)
    {
        const float x = (float) ((p.x - curve.logLowestFrequency) / span * w);
        const float y = (float) (h - (p.y - curve.lowestGain) / range * h);
        if (first)
            path.startNewSubPath (x, y);
        else
            path.lineTo (x, y);
        first = false;
    }
    g.setColour (curveColour);
    g.strokePath (path, juce::PathStrokeType (curve.thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void ResponseGraph::resized()
{
    if (! anyBound (*this))
        return;
    for (auto& point : points)
        point->place();
    repaint();
}

void ResponseGraph::valueChanged (juce::Value&)
{
    curveOutOfDate = true;
    repaint();
}

} // namespace varsel::component
