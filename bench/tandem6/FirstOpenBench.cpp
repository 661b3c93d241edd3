// Time of the first opening of the equaliser window and of the auto-setup wizard (and of each
// wizard page) over a simulated TANDEM 6, after the screen's first frame: building the window and
// painting its first frame, the pictures that first frame decoded and the processor time their
// decoding takes, beside a second opening, when the pictures are decoded already.
//   xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" build/bench/tandem6/tandem6_first_open
#include <app/ZTLookAndFeel.h>
#include <controls/Artwork.h>
#include <controls/ArtworkData.h>
#include <device/Tandem6Device.h>
#include <device/UsbIdLists.h>
#include <tandem6/Tandem6Component.h>
#include <tandem6/wizard/AutoSetupBaseComponent.h>
#include <zelmar_sim/SimControl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include <time.h>

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace zt::test
{
void* openWindowManagerAtoms();
} // namespace zt::test

namespace
{

using Clock = std::chrono::steady_clock;
using Screen = varsel::component::tandem6::Tandem6Component;
using Wizard = varsel::component::tandem6::AutoSetupBaseComponent;

void drain()
{
    for (int i = 0; i < 10000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

double msSince (Clock::time_point t)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - t).count();
}

std::set<std::string> decodedNow()
{
    std::set<std::string> names;
    for (const auto& name : varsel::artwork::pictureNames())
        if (varsel::artwork::isDecoded (name.toRawUTF8(), 0))
            names.insert (name.toStdString());
    return names;
}

// Processor time of this thread, which a loaded machine inflates less than the clock on the wall.
double threadCpuMs()
{
    timespec ts {};
    ::clock_gettime (CLOCK_THREAD_CPUTIME_ID, &ts);
    return (double) ts.tv_sec * 1000.0 + (double) ts.tv_nsec / 1.0e6;
}

// Processor time to decode these pictures at normal resolution once more, as the program does.
double decodingMs (const std::set<std::string>& names)
{
    const auto t = threadCpuMs();
    for (const auto& name : names)
    {
        const auto* data = zt::artwork::findPicture (name.c_str());
        auto image = juce::ImageFileFormat::loadFrom (data->normal, data->normalSize);
        if (data->normalOpaque)
            image = image.convertedToFormat (juce::Image::RGB);
    }
    return threadCpuMs() - t;
}

// Runs open() and paints the first frame of what it opened; prints the time, the pictures that
// decoded and how long their decoding takes on its own.
void measure (const char* what, const std::function<juce::Component*()>& open)
{
    const auto before = decodedNow();
    const auto t = Clock::now();
    const auto cpu = threadCpuMs();
    auto* shown = open();
    if (shown == nullptr)
    {
        std::printf ("%-34s did not open\n", what);
        return;
    }
    shown->createComponentSnapshot (shown->getLocalBounds(), true, 1.0f);
    const double total = msSince (t), totalCpu = threadCpuMs() - cpu;
    std::set<std::string> fresh;
    for (const auto& name : decodedNow())
        if (before.count (name) == 0)
            fresh.insert (name);
    std::printf ("%-34s first frame after %6.1f ms (%6.1f ms processor), %2zu pictures decoded in it, in %5.1f ms processor\n",
                 what, total, totalCpu, fresh.size(), decodingMs (fresh));
}

} // namespace

int main()
{
    // Without a window manager, the atoms a window's properties name must be made by someone.
    zt::test::openWindowManagerAtoms();
    std::string pattern = (std::filesystem::temp_directory_path() / "zt-firstopen-XXXXXX").string();
    if (::mkdtemp (pattern.data()) == nullptr)
        return 1;
    const std::filesystem::path folder = pattern;
    ::setenv ("ZT_SIM_STATE", (folder / "bus").c_str(), 1);
    ::setenv ("ZT_REGISTRY_FILE", (folder / "no-registry").c_str(), 1);
    ::setenv ("HOME", folder.c_str(), 1);
    ::setenv ("ZT_DOCUMENTS_DIR", (folder / "Documents").c_str(), 1);
    ::setenv ("ZT_UPDATE_ROOT", "http://127.0.0.1:9/", 1);
    {
        juce::ScopedJuceInitialiser_GUI gui;
        varsel::ZTLookAndFeel lookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        zsim::control::clearBus();
        zsim::control::plugNew (zsim::Model::tandem6, zsim::currentTandem6Firmware);
        auto devices = VSL::VarselDevice::createDevices (VSL::UsbIds::tandem6);
        auto device = std::dynamic_pointer_cast<VSL::Tandem6::Tandem6Device> (devices.front());
        device->open (true);
        {
            auto screen = std::make_unique<Screen> (device.get(), true);
            screen->stopTimer();
            drain();
            measure ("six-channel screen", [&] { return screen.get(); });

            auto openEqualizer = [&]() -> juce::Component*
            {
                screen->input1.equalizerWindowButton.triggerClick();
                drain();
                return screen->input1.equalizerWindow.get();
            };
            measure ("equaliser window, first opening", openEqualizer);
            screen->input1.equalizerWindow.reset();
            drain();
            measure ("equaliser window, second opening", openEqualizer);
            screen->input1.equalizerWindow.reset();

            auto openWizard = [&]() -> juce::Component*
            {
                screen->input1.autoSetupButton.triggerClick();
                drain();
                return screen->autoSetupWindow.get();
            };
            measure ("wizard, first opening", openWizard);
            if (auto* wizard = screen->autoSetupWindow.get() != nullptr ? dynamic_cast<Wizard*> (screen->autoSetupWindow->getContentComponent()) : nullptr)
                for (int page = Wizard::advancedOrBasicPage; page <= Wizard::ambientNoiseTestPage; ++page)
                {
                    const auto name = "wizard page " + std::to_string (page + 1) + ", first showing";
                    measure (name.c_str(), [&] { wizard->goToPage (page); drain(); return wizard; });
                }
            screen->autoSetupWindow.reset();
            drain();
            measure ("wizard, second opening", openWizard);
            screen->autoSetupWindow.reset();
            drain();
        }
        device.reset();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }
    std::error_code ignored;
    std::filesystem::remove_all (folder, ignored);
    return 0;
}
