#pragma once

#include <juce_core/juce_core.h>

// Text constants shared across the program: glyphs, folder names below the
// user's Documents folder, settings keys, the minimum six-channel firmware and
// the update server. One definition each (inline variables), made at start-up.
namespace varsel::constants
{

// Glyph of the wizards' "Back" buttons.
inline const juce::String leftArrow = juce::String::charToString (static_cast<juce::juce_wchar> (0x2190));
// Glyph of bullet lists.
inline const juce::String bullet = juce::String::charToString (static_cast<juce::juce_wchar> (0x2022));
// Glyph of an infinite compressor or expander ratio.
inline const juce::String infinity = juce::String::charToString (static_cast<juce::juce_wchar> (0x221E));

// Folder of the preset files below the user's Documents folder.
inline const juce::String presetsFolder = "VARSEL/TANDEM6";
// Folder of the settings file, tooltips and downloaded updates below a Documents folder.
inline const juce::String programFolder = "VARSEL/ZENTROP";

// Settings section of the general switches.
inline const juce::String settingsGeneral = "general";
inline const juce::String settingsAutomaticUpdates = "automaticUpdates";
inline const juce::String settingsDataAnalytics = "dataAnalytics";
inline const juce::String settingsShowTooltips = "showTooltips";
inline const juce::String settingsOnboardingDidNotRunYet = "onboardingDidNotRunYet";
// Settings section of the user's panel titles.
inline const juce::String settingsChannelNames = "ChannelNames";

// Lowest six-channel application firmware the program works with, "2.2.4".
inline const juce::String minimumTandem6Firmware = juce::StringArray { "2", "2", "4" }.joinIntoString (".");

// Root address of the maker's update server; query and download paths are appended.
inline const juce::String updateServerRoot = "https://update.varsel.audio/";

} // namespace varsel::constants
