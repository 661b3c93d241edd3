#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zt::updateplatform
{

// The processor's 12-character vendor identification (CPUID leaf 0: EBX, EDX, ECX), taken
// as 12 characters whatever they hold; on processors without CPUID the vendor_id line of
// /proc/cpuinfo, padded or cut to 12 characters.
std::string processorVendor();

// Creates `folder` (and missing parents) so that only the current user can enter it:
// the folder itself ends with mode 0700, is a real folder (not a symbolic link) and is
// owned by the current user. A folder that exists with wider rights is narrowed. False,
// with `error` set, when that cannot be made true.
bool ensurePrivateFolder (const std::filesystem::path& folder, std::string& error);

// Starts `program` directly (no shell involved) with `arguments` as its argument list
// after the program's own path; does not wait. False, with `error` set, when it could not
// be started.
bool startProgram (const std::filesystem::path& program, const std::vector<std::string>& arguments, std::string& error);

} // namespace zt::updateplatform
