#include "update/UpdateServices.h"

#include "app/Fonts.h"

#include <folders/SpecialFolders.h>
#include <updateplatform/UpdatePlatform.h>

#include <juce_events/juce_events.h>

namespace varsel::update
{

UpdateServices defaultServices()
{
    UpdateServices s;

    auto root = juce::SystemStats::getEnvironmentVariable ("ZT_UPDATE_ROOT", {}).trim();
    // ZT_UPDATE_SERVER is read as another name for it.
    if (root.isEmpty())
        root = juce::SystemStats::getEnvironmentVariable ("ZT_UPDATE_SERVER", {}).trim();
    if (root.isEmpty())
        root = defaultUpdateRoot;
    if (! root.endsWithChar ('/'))
        root << "/";
    s.updateRoot = root;

    const auto ticks = juce::SystemStats::getEnvironmentVariable ("ZT_UPDATE_CHECK_TICKS", {}).trim();
    if (ticks.isNotEmpty() && ticks.containsOnly ("0123456789") && ticks.length() <= 4)
        if (const int n = ticks.getIntValue(); n >= 1 && n <= s.automaticCheckTicks)
            s.automaticCheckTicks = n;

    s.updatesFolder = [] {
        const auto documents = zt::folders::userDocuments();
        if (documents.empty())
            return juce::File();
        return juce::File (juce::String (documents.string())).getChildFile ("VARSEL/ZENTROP/Updates");
    };
    s.operatingSystemType = [] { return juce::SystemStats::getOperatingSystemType(); };
    s.processorVendor = [] { return juce::String (zt::updateplatform::processorVendor()); };
    s.userLanguage = [] { return varsel::getUserLanguageCode(); };
    s.startProgram = [] (const juce::File& program, const juce::String& commandLine) {
        std::string error;
        return zt::updateplatform::startProgram (program.getFullPathName().toStdString(),
                                                 { commandLine.toStdString() }, error);
    };
    s.quitProgram = [] {
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->systemRequestedQuit();
    };
    s.ownExecutable = [] { return juce::File::getSpecialLocation (juce::File::currentExecutableFile); };
    return s;
}

UpdateServices& services()
{
    static UpdateServices instance = defaultServices();
    return instance;
}

} // namespace varsel::update
