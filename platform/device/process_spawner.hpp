#pragma once
// Starting a helper program (the desktop's link opener) without a shell: the arguments go to
// the program as they are, so nothing in them is ever interpreted as a command.

#include <functional>
#include <string>
#include <vector>

namespace manja::device {

// argv[0] is looked up on PATH. Returns false (after logging why) when the program could not
// be started.
using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

// Starts the program with posix_spawnp and does not wait for it; a small detached thread reaps
// it when it exits, since openers may stay around as long as the browser they started.
bool spawn_detached(const std::vector<std::string>& argv);

}  // namespace manja::device
