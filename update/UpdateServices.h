#pragma once

#include "app/InstanceToken.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace varsel::update
{

// A relaunched program and the downloaded installer are started with the program's instance
// token (varsel::instanceToken) as their whole command line.

// The maker's update server, unless ZT_UPDATE_ROOT names another one.
inline constexpr const char* defaultUpdateRoot = "https://update.varsel.example/";

// The program's reverse-DNS identifier, the first word of the User-Agent line.
inline constexpr const char* programIdentifier = "com.varsel.zentrop";

// Everything the update takes from outside the program: the server, the folder for
// downloads, the machine facts of the User-Agent line, how programs are started and how
// this one quits. One process-wide set; tests replace single entries and restore them.
struct UpdateServices
{
    // The server root, ending in "/".
    juce::String updateRoot;
    // Where downloads go; made private (0700) before each download.
    std::function<juce::File()> updatesFolder;
    std::function<juce::SystemStats::OperatingSystemType()> operatingSystemType;
    std::function<juce::String()> processorVendor;
    // The user's two-letter language; empty when unknown.
    std::function<juce::String()> userLanguage;
    // Starts a program with one command-line text, without a shell; false when it failed.
    std::function<bool (const juce::File& program, const juce::String& commandLine)> startProgram;
    // Asks the running application to quit.
    std::function<void()> quitProgram;
    // The program's own executable, for the relaunch.
    std::function<juce::File()> ownExecutable;

    // Limits of one query or download request: connection timeout (the transfer also ends
    // when it moves less than 100 bytes a second for this long), the whole request's
    // duration and the answer's size.
    int connectionTimeoutMs = 5000;
    int requestCapMs = 15000;
    int maxAnswerBytes = 64 * 1024;

    // Ticks of a model screen's 20 ms poll before its automatic check: 1500 (30 s). Tests
    // that run the whole program shorten it with ZT_UPDATE_CHECK_TICKS (1 to 1500).
    int automaticCheckTicks = 1500;
};

// The process-wide services, made with the defaults on first use.
UpdateServices& services();

// The defaults: root from ZT_UPDATE_ROOT (or ZT_UPDATE_SERVER; a "/" added when missing) or the maker's,
// the automatic check's ticks from ZT_UPDATE_CHECK_TICKS when it holds a number from 1 to 1500,
// "VARSEL/ZENTROP/Updates" below the user's Documents folder, the real machine, the
// program started directly and the running JUCE application asked to quit.
UpdateServices defaultServices();

} // namespace varsel::update
