#pragma once
// Where the preference file lives: <data dir>/prefs.txt, the data dir being the one the player
// gave (--data DIR), else $XDG_DATA_HOME/manja, else $HOME/.local/share/manja.

#include <filesystem>
#include <string_view>

namespace manja::prefs {

inline constexpr std::string_view kPrefsFileName = "prefs.txt";

// The rule above on given values, without reading the environment. An XDG_DATA_HOME that is
// empty or relative is ignored, as the XDG base directory rules ask.
std::filesystem::path resolve_data_dir(const std::filesystem::path& override_dir,
                                       std::string_view xdg_data_home, std::string_view home);

// Reads the environment; with HOME unset it falls back to the account's home folder.
std::filesystem::path data_dir(const std::filesystem::path& override_dir = {});
std::filesystem::path default_prefs_path(const std::filesystem::path& override_dir = {});

}  // namespace manja::prefs
