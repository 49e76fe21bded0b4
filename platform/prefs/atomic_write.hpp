#pragma once
// Replaces a file so that a crash at any moment leaves either the old or the new contents:
// write a temporary file beside it, flush it to disk, rename it over the target, then flush
// the folder so the rename itself is durable.

#include <filesystem>
#include <string>
#include <string_view>

namespace manja::prefs {

struct WriteOutcome {
    bool ok = false;
    std::string error;  // what failed and why, when !ok
};

// The temporary file a save of `target` writes first; one that is left over is a killed save.
std::filesystem::path temp_path_for(const std::filesystem::path& target);

// Creates the folder if missing. Never throws.
WriteOutcome write_file_atomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace manja::prefs
