#pragma once
// Replaces a file so that a crash at any moment leaves either the old or the new contents:
// write a temporary file beside it, flush it to disk, rename it over the target, then flush
// the folder so the rename itself is durable.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace manja::prefs {

struct WriteOutcome {
    bool ok = false;
    std::string error;  // what failed and why, when !ok
};

// The temporary file the next save of `target` writes first: "<name>.tmp-<pid>-<n>", unique to
// this process and this save, so two games on one data folder never write the same one.
std::filesystem::path temp_path_for(const std::filesystem::path& target);

// Removes the temporary files of `target` whose saving process is gone (and the unnumbered
// "<name>.tmp" of older builds); another running game's save in progress is left alone.
// Returns what it removed.
std::vector<std::filesystem::path> remove_abandoned_temp_files(const std::filesystem::path& target);

// Whether a save of `target` could be written now: creates the folder if missing and a
// temporary file in it, then removes that file. Empty when it could, else why not.
std::string probe_writable(const std::filesystem::path& target);

// Creates the folder if missing. Never throws.
WriteOutcome write_file_atomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace manja::prefs
