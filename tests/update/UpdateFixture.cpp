#include "UpdateFixture.h"

#include "device/UsbIdLists.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <initializer_list>

namespace zt::test
{

void UpdateFixture::SetUp()
{
    SimFixture::SetUp();
    // A bare X server without a window manager knows none of the window-manager atoms, and
    // the framework cannot create a window then. This connection makes them exist.
    atomsConnection = XOpenDisplay (nullptr);
    if (atomsConnection != nullptr)
        for (const char* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_STATE", "WM_CHANGE_STATE" })
            XInternAtom (static_cast<Display*> (atomsConnection), name, False);
    gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    lookAndFeel = std::make_unique<varsel::ZTLookAndFeel>();
    juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel.get());

    temp = makeTempFolder ("zt-update-");
    updates = temp.getChildFile ("Documents/VARSEL/ZENTROP/Updates");
    ownExecutable = temp.getChildFile ("VARSEL ZENTROP 3.exe");
    ownExecutable.replaceWithText ("#!/bin/sh\n");

    savedServices = varsel::update::services();
    auto& s = varsel::update::services();
    s.updatesFolder = [this] { return updates; };
    s.startProgram = [this] (const juce::File& program, const juce::String& commandLine) {
        started.push_back ({ program, commandLine });
        return true;
    };
    s.quitProgram = [this] { ++quits; };
    s.ownExecutable = [this] { return ownExecutable; };
    // A stalled transfer ends after three seconds of silence instead of five: a busy machine
    // (the sanitizer pass runs a test on every core) can keep a transfer's thread from
    // running for over a second, which one second of silence took for a stall.
    s.connectionTimeoutMs = 3000;
    s.requestCapMs = 10000;

    screen = std::make_unique<StandInScreen>();
}

void UpdateFixture::TearDown()
{
    while (auto* window = openWindow<juce::DocumentWindow>())
        delete window;
    screen.reset();
    if (server != nullptr)
        server->stop();
    server.reset();
    varsel::update::services() = savedServices;
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    lookAndFeel.reset();
    gui.reset();
    if (atomsConnection != nullptr)
        XCloseDisplay (static_cast<Display*> (atomsConnection));
    temp.deleteRecursively();
    SimFixture::TearDown();
}

juce::File UpdateFixture::makeDfu (const char* model, const char* version, const juce::String& name)
{
    const auto file = temp.getChildFile (name);
    juce::ChildProcess tool;
    EXPECT_TRUE (tool.start (juce::StringArray { ZT_SIMCTL, "make-dfu", model, version, file.getFullPathName() }));
    tool.waitForProcessToFinish (30000);
    EXPECT_EQ (tool.getExitCode(), 0u);
    EXPECT_TRUE (file.existsAsFile());
    return file;
}

juce::File UpdateFixture::makeInstaller (int size, const juce::String& name)
{
    const auto file = temp.getChildFile (name);
    juce::MemoryBlock bytes ((size_t) size);
    juce::Random random (size);
    for (size_t i = 0; i < bytes.getSize(); ++i)
        bytes[i] = (char) random.nextInt (256);
    file.replaceWithData (bytes.getData(), bytes.getSize());
    return file;
}

void UpdateFixture::serve (updateserver::Config config)
{
    server = std::make_unique<updateserver::Server> (std::move (config));
    std::string error;
    ASSERT_TRUE (server->start (error)) << error;
    varsel::update::services().updateRoot = server->root();
}

void UpdateFixture::attach (zsim::Model model, zsim::Firmware firmware)
{
    serial = zsim::control::plugNew (model, firmware);
    screen->device = openSingle (model == zsim::Model::tandem6 ? VSL::UsbIds::tandem6 : VSL::UsbIds::tandem2, &clock);
    ASSERT_NE (screen->device, nullptr);
}

void UpdateFixture::screenshot (juce::Component& page, const juce::String& name)
{
    const juce::File folder (ZT_UPDATE_SCREENSHOTS);
    folder.createDirectory();
    // Lets the progress bar catch up with its value.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (120);
    const auto image = page.createComponentSnapshot (page.getLocalBounds(), true, 2.0f);
    const auto file = folder.getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

int UpdateFixture::requestsTo (const std::string& path) const
{
    int count = 0;
    for (const auto& request : server->requests())
        count += request.path.rfind (path, 0) == 0 ? 1 : 0;
    return count;
}

} // namespace zt::test
