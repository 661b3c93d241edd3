#pragma once

// A desk for the update roads: simulated units through the real driver loader, a
// zt-update-server on loopback, a private temporary folder for downloads, a stand-in model
// screen, and recorders for the programs the update starts and for the quit.

#include "SimFixture.h"
#include "TempFolder.h"

#include "app/ZTLookAndFeel.h"
#include "controls/DeviceRoot.h"
#include "update/Update.h"
#include "update/UpdateServices.h"
#include "updateserver/UpdateServer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zt::test
{

// What a model screen offers the update windows.
class StandInScreen : public juce::Component, public varsel::component::DeviceRoot, public varsel::update::UpdateHost
{
public:
    varsel::component::DeviceTree& getDeviceTree() override { return tree; }
    std::atomic<bool>& getUpdateCheckInProgress() override { return updateCheckInProgress; }
    void stopPollingAndUsbDetection() override { ++pollingStops; }
    std::shared_ptr<VSL::VarselDevice> getSharedDevice() override { return device; }

    varsel::component::DeviceTree tree;
    std::atomic<bool> updateCheckInProgress { true };
    int pollingStops = 0;
    std::shared_ptr<VSL::VarselDevice> device;
};

struct StartedProgram
{
    juce::File program;
    juce::String commandLine;
};

class UpdateFixture : public SimFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A firmware file made by the simulator's control tool.
    juce::File makeDfu (const char* model, const char* version, const juce::String& name);
    // A file of `size` bytes standing in for the program installer.
    juce::File makeInstaller (int size, const juce::String& name = "installer.bin");

    // Starts the server with the given offers and faults, and points the program at it.
    void serve (updateserver::Config config);

    // A simulated unit plugged and opened, held by the stand-in screen.
    void attach (zsim::Model model, zsim::Firmware firmware);

    // Polls `page` until `done` holds or a generous safety limit has passed.
    template <typename Page, typename Done>
    bool pollUntil (Page& page, Done done)
    {
        const auto limit = juce::Time::getMillisecondCounter() + 60000;
        while (! done())
        {
            if (juce::Time::getMillisecondCounter() > limit)
                return false;
            page.poll();
            juce::Thread::sleep (2);
        }
        return true;
    }

    // The open update window of type W, or null.
    template <typename W>
    static W* openWindow()
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* w = dynamic_cast<W*> (desktop.getComponent (i)))
                return w;
        return nullptr;
    }

    // Writes the page as a PNG into the build folder's screenshot folder.
    static void screenshot (juce::Component& page, const juce::String& name);

    // Requests the server saw for one path.
    int requestsTo (const std::string& path) const;

    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
    std::unique_ptr<varsel::ZTLookAndFeel> lookAndFeel;
    juce::File temp;
    juce::File updates;
    juce::File ownExecutable;
    std::unique_ptr<updateserver::Server> server;
    std::unique_ptr<StandInScreen> screen;
    std::string serial;
    VSL::ManualClock clock;
    std::vector<StartedProgram> started;
    int quits = 0;

private:
    varsel::update::UpdateServices savedServices;
    void* atomsConnection = nullptr;
};

} // namespace zt::test
