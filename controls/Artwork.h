#pragma once

#include "controls/MultiRes.h"

#include <array>

// The program's pictures, from the PNG data compiled into it. A picture is decoded when it is
// first drawn, and only at the resolution drawn; every set of one name shares that decoding.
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

// How many pictures (one resolution each) have been decoded so far.
int decodedCount();

// True when the named picture has been decoded at that resolution (0 normal, 1 double).
bool isDecoded (const char* name, int resolution);

// Lets later calls of picture() hand out fresh, undecoded sets, as at start-up; sets handed out
// before keep theirs. For tests.
void forgetDecodedPictures();

} // namespace varsel::artwork
