/*
 * Works out where the game's data lives by trying the override, XDG_DATA_HOME and then a home
 * folder, without creating anything.
 */
#include "platform/device/data_folder.hpp"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace manja::device {
namespace {

std::filesystem::path env_path(const char* name) {
    // An unset variable and an empty one both give an empty path.
    const char* value = std::getenv(name);
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path account_home() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // pw_dir points into buffer, so it becomes a path before the buffer is released.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir)
        return found->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path resolve_data_folder(const std::filesystem::path& override_folder) {
    if (!override_folder.empty()) {
        std::error_code ec;
        auto absolute = std::filesystem::absolute(override_folder, ec);
        // If the path cannot be made absolute, the override is used as given.
        return ec ? override_folder : absolute.lexically_normal();
    }
    // Relative values are invalid by the XDG rules and are ignored.
    if (auto xdg = env_path("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "manja";
    auto home = env_path("HOME");
    if (home.empty()) home = account_home();
    if (home.empty()) home = std::filesystem::current_path();
    return home / ".local" / "share" / "manja";
}

}  // namespace manja::device
