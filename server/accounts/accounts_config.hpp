#pragma once
// The accounts service's settings, part of manja-server's (see server_config.hpp).

#include <cstddef>
#include <string>

namespace manja::server::accounts {

struct AccountsConfig {
    // "HOST:PORT" of the HTTP service (port 0: any free port); empty: no accounts service.
    std::string http = "127.0.0.1:7351";
    // The SQLite file; empty: accounts.sqlite3 in the server's data folder.
    std::string database;
    double token_lifetime = 30.0 * 24 * 3600;  // seconds
    std::size_t hash_ops = 2;                  // Argon2id passes
    std::size_t hash_memory_mb = 64;           // Argon2id memory, MiB
    std::string tournament_zone = "UTC";       // IANA name of the day and week windows' zone
};

// $XDG_DATA_HOME/manja-server, else $HOME/.local/share/manja-server, else the working folder.
// (Plain strings: this header reaches the rooms service, which keeps <filesystem> out.)
std::string server_data_folder();
std::string database_path(const AccountsConfig& config);

}  // namespace manja::server::accounts
