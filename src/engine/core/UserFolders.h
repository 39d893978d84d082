#pragma once
// Folders of the person playing, as the desktop names them.
#include <filesystem>

namespace engine {

// The documents folder: $XDG_DOCUMENTS_DIR, else the XDG_DOCUMENTS_DIR line of
// $XDG_CONFIG_HOME/user-dirs.dirs (else ~/.config/user-dirs.dirs), else ~/Documents. Not
// created here.
std::filesystem::path DocumentsFolder();

}  // namespace engine
