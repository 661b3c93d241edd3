#pragma once

#include <cstdint>
#include <string>

// The elevated copy of the stub hands its full 32-bit exit code back to the copy that
// started it through a small file in the shared target folder, since a process exit
// code carries only 8 bits here.

// Path of the hand-back file in a target folder.
std::string ElevatedStatusPath(const std::string& targetFolder);

// Writes the code (elevated copy); never follows a link planted in its place.
bool WriteElevatedStatus(const std::string& targetFolder, uint32_t code);

// Reads and removes the code (first copy); false when there is none.
bool TakeElevatedStatus(const std::string& targetFolder, uint32_t& code);

// Removes a stale hand-back file before the elevated copy starts.
void ClearElevatedStatus(const std::string& targetFolder);
