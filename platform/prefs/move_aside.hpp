#pragma once
// Keeps a file the store cannot use: renames it to "<name>.corrupt-YYYYMMDD-HHMMSS" (with "-2",
// "-3", ... when that name is taken) so the player's data is never overwritten.

#include <filesystem>
#include <string>

namespace manja::prefs {

struct MoveAsideOutcome {
    bool ok = false;
    std::filesystem::path moved_to;  // on failure, the name that was tried
    std::string error;
};

// Never throws.
MoveAsideOutcome move_aside(const std::filesystem::path& file);

}  // namespace manja::prefs
