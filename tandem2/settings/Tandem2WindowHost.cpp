#include "Tandem2WindowHost.h"

#if __has_include("tandem2/Tandem2Component.h") && __has_include("tandem2/PowerCycleWindow.h")
#include "tandem2/PowerCycleWindow.h"
#include "tandem2/Tandem2Component.h"
#define ZT_T2_SCREEN_AVAILABLE 1
#endif

namespace varsel::component::tandem2
{

#ifdef ZT_T2_SCREEN_AVAILABLE
namespace
{

// Forwards to a two-channel screen that does not implement the interface itself.
class ScreenForwarder : public Tandem2WindowHost
{
public:
    VSL::Tandem2::Tandem2Device* getTandem2Device() override { return screen->device; }
    int getDeviceMode() override { return screen->deviceMode; }
    juce::String getProgramVersion() override { return screen->programVersion; }
    juce::String getFirmwareVersion() override { return screen->firmwareVersion; }
    void stopPolling() override { screen->stopPolling(); }
    void resumePolling() override { screen->resumePolling(); }
    void showMeasurementOverlay (bool show, int kind) override { screen->showMeasurementOverlay (show, kind); }

    void openPowerCycleWindow (int mode, const juce::String& text, std::function<void()> beforeSwitch) override
    {
        auto* window = new PowerCycleWindow (screen, mode, text);
        if (beforeSwitch == nullptr || window->content == nullptr || window->content->okButton == nullptr)
            return;
        // "OK" first does what must go with the switch, then switches.
        auto& ok = *window->content->okButton;
        ok.onClick = [content = window->content, work = std::move (beforeSwitch)] {
            work();
            content->applyDeviceMode();
        };
    }

    Tandem2Component* screen = nullptr;
};

} // namespace
#endif

Tandem2WindowHost* findWindowHost (DeviceRoot* root)
{
    if (auto* host = dynamic_cast<Tandem2WindowHost*> (root))
        return host;
#ifdef ZT_T2_SCREEN_AVAILABLE
    if (auto* screen = asTandem2Component (root))
    {
        static ScreenForwarder forwarder;
        forwarder.screen = screen;
        return &forwarder;
    }
#endif
    return nullptr;
}

} // namespace varsel::component::tandem2
