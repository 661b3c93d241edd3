#pragma once

#include <params/Identity.h>

#include <juce_core/juce_core.h>

// Reading and writing a bound property by the path a binder declared for it. The
// binder's slots are the registry: these functions keep no state of their own.
namespace varsel::ref
{

// Writes the value when a property is bound at the path; nothing otherwise.
void setDoubleValue (ListeningPropertyBinder& binder, const IdentityPath& path, double value);
void setBoolValue (ListeningPropertyBinder& binder, const IdentityPath& path, bool value);
void setIntValue (ListeningPropertyBinder& binder, const IdentityPath& path, int value);

// The bound property's current value; 0.0, 0 or false when nothing is bound at the path.
double getDoubleValue (const ListeningPropertyBinder& binder, const IdentityPath& path);
int getIntValue (const ListeningPropertyBinder& binder, const IdentityPath& path);
bool getBoolValue (const ListeningPropertyBinder& binder, const IdentityPath& path);

} // namespace varsel::ref

namespace varsel::component
{

// The var's number rounded to the nearest integer.
int roundVarToInt (juce::var value);

} // namespace varsel::component
