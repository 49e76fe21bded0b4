#pragma once
// Keeps a file the store cannot use whole: renames or copies it to "<name>.corrupt-YYYYMMDD-HHMMSS"
// (with "-2",
// "-3", ... when that name is taken) so the player's data is never overwritten.

#include <filesystem>
#include <string>
#include <string_view>

namespace manja::prefs {

struct MoveAsideOutcome {
    bool ok = false;
    std::filesystem::path moved_to;  // on failure, the name that was tried
    std::string error;
};

// Never throws.
MoveAsideOutcome move_aside(const std::filesystem::path& file);

// Keeps `bytes` (what `file` held) under the same kind of name, leaving `file` in place for
// the caller to rewrite. The copy is flushed to disk before it counts as kept. Never throws.
MoveAsideOutcome copy_aside(const std::filesystem::path& file, std::string_view bytes);

}  // namespace manja::prefs
