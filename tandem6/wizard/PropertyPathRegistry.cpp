#include "tandem6/wizard/PropertyPathRegistry.h"

namespace varsel::ref
{
namespace
{

void setValue (ListeningPropertyBinder& binder, const IdentityPath& path, const juce::var& value)
{
    if (auto* property = Registry::findByPath (binder, path))
        property->getValueObject().getValueSource().setValue (value);
}

juce::var getValue (const ListeningPropertyBinder& binder, const IdentityPath& path)
{
    if (auto* property = Registry::findByPath (binder, path))
        return property->getValueObject().getValueSource().getValue();
    return {};
}

} // namespace

void setDoubleValue (ListeningPropertyBinder& binder, const IdentityPath& path, double value)
{
    setValue (binder, path, juce::var (value));
}

void setBoolValue (ListeningPropertyBinder& binder, const IdentityPath& path, bool value)
{
    setValue (binder, path, juce::var (value));
}

void setIntValue (ListeningPropertyBinder& binder, const IdentityPath& path, int value)
{
    setValue (binder, path, juce::var (value));
}

double getDoubleValue (const ListeningPropertyBinder& binder, const IdentityPath& path)
{
    const auto v = getValue (binder, path);
    return v.isVoid() ? 0.0 : static_cast<double> (v);
}

int getIntValue (const ListeningPropertyBinder& binder, const IdentityPath& path)
{
    const auto v = getValue (binder, path);
    return v.isVoid() ? 0 : static_cast<int> (v);
}

bool getBoolValue (const ListeningPropertyBinder& binder, const IdentityPath& path)
{
    const auto v = getValue (binder, path);
    return v.isVoid() ? false : static_cast<bool> (v);
}

} // namespace varsel::ref

namespace varsel::component
{

int roundVarToInt (juce::var value)
{
    return juce::roundToInt (static_cast<double> (value));
}

} // namespace varsel::component
