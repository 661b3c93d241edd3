#pragma once

#include <filesystem>
#include <optional>

// The special folders the program keeps its files in.
//
// The user's Documents folder is found the XDG way: $XDG_DOCUMENTS_DIR, else the
// XDG_DOCUMENTS_DIR line of user-dirs.dirs, else $HOME/Documents. The environment
// variable ZT_DOCUMENTS_DIR (or setUserDocumentsOverride) replaces the lookup, so
// tests and a second installation can point the program elsewhere.
//
// The shared Documents folder is a per-machine writable folder:
// $ZT_SHARED_DOCUMENTS_DIR, else $XDG_DATA_HOME/varsel-shared, else
// $HOME/.local/share/varsel-shared.
//
// Neither folder is created here. An empty path means the folder cannot be
// determined (no HOME and nothing configured).
namespace zt::folders
{

// The user's personal Documents folder, or an empty path.
std::filesystem::path userDocuments();

// The per-machine shared Documents folder, or an empty path.
std::filesystem::path sharedDocuments();

// Replaces the user's Documents folder for this process; nullopt restores the lookup.
void setUserDocumentsOverride (std::optional<std::filesystem::path> folder);

// Replaces the shared Documents folder for this process; nullopt restores the lookup.
void setSharedDocumentsOverride (std::optional<std::filesystem::path> folder);

} // namespace zt::folders
