/*
 * Filters log lines by level, prints them to standard error and can keep copies for later
 * collection. All calls share one state, and each takes its mutex before touching it. The
 * environment is read lazily, at the first write or silence call, so a level set earlier in code
 * takes its place.
 */
#include "platform/core/log.hpp"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace manja::log {
namespace {

// An empty min_level means the filter is still undecided; quiet is separate and blocks printing at
// every level.
struct State {
    std::mutex mutex;  // service clients may log from their worker threads
    std::optional<Level> min_level;
    Level default_level = Level::Info;
    bool quiet = false;
    bool capture = false;
    std::vector<Line> captured;
};

State& state() {
    static State s;
    return s;
}

// Reads the filter once; unknown values keep everything.
void read_environment(State& s) {
    if (s.min_level) return;
    const char* env = std::getenv("MANJA_LOG_LEVEL");
    if (!env) {
        s.min_level = s.default_level;
        return;
    }
    // A set but unknown value gives Info here, even when the program's default level is stricter.
    s.min_level = Level::Info;
    std::string_view v(env);
    if (v == "warning") s.min_level = Level::Warning;
    if (v == "error") s.min_level = Level::Error;
    if (v == "none") s.quiet = true;
}

}  // namespace

std::string_view level_name(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "info";
}

void write(Level level, std::string_view text) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    read_environment(s);
    // Captured before the filter, so lines that are not printed are still kept.
    if (s.capture) s.captured.push_back({level, std::string(text)});
    if (s.quiet || level < *s.min_level) return;
    const char* prefix = level == Level::Info      ? ""
                         : level == Level::Warning ? "warning: "
                                                   : "error: ";
    // The view need not end in a null character, so its length is passed explicitly.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

void info(std::string_view text) {
    write(Level::Info, text);
}
void warning(std::string_view text) {
    write(Level::Warning, text);
}
void error(std::string_view text) {
    write(Level::Error, text);
}

void set_capture(bool on) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.capture = on;
    if (!on) s.captured.clear();
}

std::vector<Line> take_captured() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::vector<Line> out;
    // Swapping under the lock empties the store in one step, so no line is lost or returned twice.
    out.swap(s.captured);
    return out;
}

void set_min_level(Level level) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.min_level = level;
}

void set_default_level(Level level) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.default_level = level;
    s.min_level.reset();  // MANJA_LOG_LEVEL, read again at the next line, still wins
}

void silence(bool quiet) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Read first, or a later first read that finds "none" would undo silence(false).
    read_environment(s);
    s.quiet = quiet;
}

}  // namespace manja::log
