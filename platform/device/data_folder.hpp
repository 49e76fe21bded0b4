#pragma once
// Where the game keeps its own files on a desktop.

#include <filesystem>

namespace manja::device {

// The folder given on the command line (made absolute) when there is one; otherwise
// $XDG_DATA_HOME/manja when that is an absolute path, else $HOME/.local/share/manja (the
// account's home from the user database when HOME is unset). Only computes the path.
std::filesystem::path resolve_data_folder(const std::filesystem::path& override_folder = {});

}  // namespace manja::device
