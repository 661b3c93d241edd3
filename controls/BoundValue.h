#pragma once

#include <params/Identity.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

namespace varsel::component
{

// The property a control edits: the first one it is bound to, or null before binding.
inline ref::PropertyInterface* firstBound (const ref::ListeningPropertyBinder& binder)
{
    return binder.bound.empty() ? nullptr : binder.bound[0];
}

// Adds a path in a slot after the edited value's (slot 0, kept even when empty); returns the new slot.
inline int appendSlot (ref::Identity& identity, ref::IdentityPath path)
{
    if (identity.paths.empty())
        identity.paths.emplace_back();
    identity.paths.push_back (std::move (path));
    return (int) identity.paths.size() - 1;
}

// Shows a bound flag on a toggle button; an inverted button is on while the flag is off.
inline void showBoundFlag (juce::Button& button, const juce::Value& value, bool inverted = false)
{
    const bool flag = (bool) value.getValue();
    const bool state = inverted ? ! flag : flag;
    if (state != button.getToggleState())
        button.setToggleState (state, juce::dontSendNotification);
}

// Stores a toggle button's state into its bound flag, writing only a real change.
inline void storeBoundFlag (const juce::Button& button, const ref::ListeningPropertyBinder& binder, bool inverted = false)
{
    auto* property = firstBound (binder);
    if (property == nullptr)
        return;

    const bool want = inverted ? ! button.getToggleState() : button.getToggleState();
    auto& value = property->getValueObject();
    if ((bool) value.getValue() != want)
        value = want;
}

} // namespace varsel::component
