// Where the per-user folders of the desktop are (XDG base directories).
// Each returns an absolute path without a trailing "/", or "" when neither
// the variable nor the home directory is known.
#pragma once

#include <string>

namespace Orbwright {

std::string HomeDirectory();        // $HOME, else the password database
std::string UserConfigDirectory();  // $XDG_CONFIG_HOME, else ~/.config
std::string UserDataDirectory();    // $XDG_DATA_HOME, else ~/.local/share
// $XDG_DOCUMENTS_DIR, else XDG_DOCUMENTS_DIR of user-dirs.dirs in the
// config directory, else ~/Documents.
std::string UserDocumentsDirectory();
std::string CurrentDirectory();  // "" if it cannot be read

// Whose folders they are: the per-user folders of a program are
// <folder>/<vendor>/<name>. The program passes its own names in.
struct ProductFolders {
    std::string vendor;
    std::string name;
};

}  // namespace Orbwright
