#pragma once

#include "controls/MultiRes.h"

#include <array>

// The program's pictures, decoded once from the PNG data compiled into it.
namespace varsel::artwork
{

// The picture of that name at both resolutions; an empty set when there is none.
component::MultiRes picture (const char* name);

// The four sets of a key button (normal, down, over, on) with the named symbol:
// "power", "mute", "link", "phase", "lowcut", "phantom", "settings", "window", or
// "blank" for a key that carries a caption instead of a symbol.
std::array<component::MultiRes, 4> keyButton (const char* symbol);

// Names of every compiled-in picture.
juce::StringArray pictureNames();

} // namespace varsel::artwork
