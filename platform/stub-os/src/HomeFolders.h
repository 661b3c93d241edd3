#pragma once

#include <string>

// The home folder and the XDG base folders below it, shared by the environment defaults
// and the known folders.
namespace stubos
{
// $HOME, or "/" when it is unset or empty.
std::string HomeFolder();

// The absolute path in the XDG variable, else the folder below the home folder.
std::string XdgFolder(const char* variable, const char* belowHome);
} // namespace stubos
