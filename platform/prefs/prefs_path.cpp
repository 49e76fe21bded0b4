/*
 * Builds the preference file's path from an override, the environment or the account database. The
 * choice itself is a function of its arguments, and data_dir gathers the inputs for it.
 */
#include "platform/prefs/prefs_path.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace manja::prefs {
namespace {

std::string_view env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string_view(v) : std::string_view();
}

std::string account_home() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it sets no limit, hence the fallback size.
    std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd pw{};
    passwd* found = nullptr;
    // A missing account returns 0 with found left null, so both are tested.
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found ||
        !found->pw_dir) {
        return {};
    }
    // pw_dir points into buf, so it is copied into the returned string before buf is freed.
    return found->pw_dir;
}

}  // namespace

std::filesystem::path resolve_data_dir(const std::filesystem::path& override_dir,
                                       std::string_view xdg_data_home, std::string_view home) {
    if (!override_dir.empty()) return override_dir;
    if (!xdg_data_home.empty() && std::filesystem::path(xdg_data_home).is_absolute()) {
        return std::filesystem::path(xdg_data_home) / "manja";
    }
    if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / "manja";
    // No home at all: keep the data beside where the game was started rather than nowhere.
    return std::filesystem::path("manja-data");
}

std::filesystem::path data_dir(const std::filesystem::path& override_dir) {
    std::string home(env("HOME"));
    // The lookup is skipped when an override is given, since that wins anyway.
    if (home.empty() && override_dir.empty()) home = account_home();
    return resolve_data_dir(override_dir, env("XDG_DATA_HOME"), home);
}

std::filesystem::path default_prefs_path(const std::filesystem::path& override_dir) {
    return data_dir(override_dir) / kPrefsFileName;
}

}  // namespace manja::prefs
