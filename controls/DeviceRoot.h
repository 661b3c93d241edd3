#pragma once

#include "params/DeviceTree.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <vector>

namespace varsel::component
{

namespace tandem6
{
class Tandem6Component;
}

// Base of both model screens; the per-tick interface lives here.
class Distributor
{
public:
    // Called on every tick of the model screen that holds it in its tickListeners.
    class Listener
    {
    public:
        virtual void tick() = 0;
        virtual ~Listener() = default;
    };

    virtual ~Distributor() = default;
};

// The interface of a model screen as its panels, windows and graphs see it:
// the device tree and the list of per-tick listeners.
class DeviceRoot
{
public:
    virtual ~DeviceRoot() = default;

    virtual DeviceTree& getDeviceTree() = 0;

    // This root as the six-channel screen, or null when it is another model's
    // screen (or when called on null). Defined with the six-channel screen.
    tandem6::Tandem6Component* asTandem6Component();

    void addTickListener (Distributor::Listener* listener)
    {
        if (std::find (tickListeners.begin(), tickListeners.end(), listener) == tickListeners.end())
            tickListeners.push_back (listener);
    }

    void removeTickListener (Distributor::Listener* listener)
    {
        tickListeners.erase (std::remove (tickListeners.begin(), tickListeners.end(), listener), tickListeners.end());
    }

    // Calls every listener in list order. A listener may remove itself (or be removed)
    // while the list is walked, so the walk re-checks membership.
    void callTickListeners()
    {
        const auto snapshot = tickListeners;
        for (auto* listener : snapshot)
            if (std::find (tickListeners.begin(), tickListeners.end(), listener) != tickListeners.end())
                listener->tick();
    }

    // Non-owning; listeners add themselves at construction and remove themselves at destruction.
    std::vector<Distributor::Listener*> tickListeners;
};

// Mix-in of panels, windows and graphs that keep the device root their creator passes down.
class DeviceRootReferrer
{
public:
    explicit DeviceRootReferrer (DeviceRoot* root = nullptr) noexcept : deviceRoot (root) {}
    virtual ~DeviceRootReferrer() = default;

    DeviceRoot* getDeviceRoot() const noexcept { return deviceRoot; }
    void setDeviceRoot (DeviceRoot* root) noexcept { deviceRoot = root; }

protected:
    DeviceRoot* deviceRoot = nullptr;
};

// Holder of a secondary window that may close itself: a weak reference to the
// window; destroying the holder (or resetting it) deletes the window when it still
// exists and is a T.
template <typename T>
class OwningSafePointer
{
public:
    OwningSafePointer() = default;
    explicit OwningSafePointer (T* window) : pointer (window) {}
    ~OwningSafePointer() { reset(); }

    OwningSafePointer (const OwningSafePointer&) = delete;
    OwningSafePointer& operator= (const OwningSafePointer&) = delete;

    // Deletes the held window (when it still exists) and holds the new one.
    void reset (T* window = nullptr)
    {
        auto* old = dynamic_cast<T*> (pointer.getComponent());
        pointer = window;
        if (old != nullptr && old != window)
            delete old;
    }

    OwningSafePointer& operator= (T* window)
    {
        reset (window);
        return *this;
    }

    T* get() const noexcept { return dynamic_cast<T*> (pointer.getComponent()); }
    T* operator->() const noexcept { return get(); }
    explicit operator bool() const noexcept { return get() != nullptr; }

private:
    juce::Component::SafePointer<juce::Component> pointer;
};

} // namespace varsel::component
