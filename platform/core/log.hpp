#pragma once
// Plain log lines on standard error, filtered by the MANJA_LOG_LEVEL environment variable
// ("info", "warning", "error" or "none"; without it, the program's default level, "info" unless
// the program sets another). Tests and the headless driver can capture the lines as they are
// written.

#include <string>
#include <string_view>
#include <vector>

namespace manja::log {

enum class Level { Info, Warning, Error };

struct Line {
    Level level;
    std::string text;
};

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(Level level, std::string_view text);

// Keeps every line written from now on (whatever the level filter) until taken.
void set_capture(bool on);
std::vector<Line> take_captured();

// Overrides the level read from the environment (for tests).
void set_min_level(Level level);
// The level used when MANJA_LOG_LEVEL is not set (a player's window keeps only the problems).
void set_default_level(Level level);
void silence(bool quiet);

std::string_view level_name(Level level);

}  // namespace manja::log
