/*
 * Works out where the accounts data lives, from the settings first and then the environment; it
 * only builds paths and creates nothing.
 */
#include "server/accounts/accounts_config.hpp"

#include <cstdlib>
#include <filesystem>

namespace manja::server::accounts {

std::string server_data_folder() {
    namespace fs = std::filesystem;
    // An empty or relative value fails is_absolute() and falls through to HOME, as if the variable
    // were unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        return (fs::path(xdg) / "manja-server").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".local" / "share" / "manja-server").string();
    }
    return fs::current_path().string();
}

std::string database_path(const AccountsConfig& config) {
    if (!config.database.empty()) return config.database;
    return (std::filesystem::path(server_data_folder()) / "accounts.sqlite3").string();
}

}  // namespace manja::server::accounts
