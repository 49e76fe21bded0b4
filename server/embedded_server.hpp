#pragma once
// A manja-server inside the game's own process, on a background thread, for when no server
// is configured: it listens on loopback on a free port and stops when this goes away. With
// the game's settings it runs the accounts service too, on a free loopback port.

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "server/accounts/accounts_service.hpp"
#include "server/server_config.hpp"
#include "server/service.hpp"

namespace manja::server {

class EnetServer;

class EmbeddedServer {
  public:
    // Null with `error` set when the server cannot listen.
    static std::unique_ptr<EmbeddedServer> start(const ServerConfig& config, std::string& error);
    static std::unique_ptr<EmbeddedServer> start(std::string& error) {
        return start(game_config(), error);
    }
    // The game's server: accounts kept in the game's data folder, so a player's offline
    // friends and boards stay with its other progress (and a test's with its own folder).
    static std::unique_ptr<EmbeddedServer> start_for_game(const std::string& data_folder,
                                                          std::string& error) {
        return start(game_config(data_folder), error);
    }
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    std::uint16_t port() const;
    // "HOST:PORT" for a client.
    std::string address() const;
    ServiceStats stats() const;
    // The port of the stats endpoint, 0 when the config asked for none.
    std::uint16_t stats_port() const;
    // The accounts service's port and "http://HOST:PORT", 0 and empty when there is none.
    std::uint16_t accounts_port() const;
    std::string accounts_url() const;
    accounts::AccountsService* accounts() { return accounts_.get(); }

  private:
    EmbeddedServer(std::unique_ptr<EnetServer> server,
                   std::unique_ptr<accounts::AccountsService> accounts);

    std::unique_ptr<accounts::AccountsService> accounts_;  // outlives the rooms that feed it
    std::unique_ptr<EnetServer> server_;
    std::string host_;
    std::thread thread_;
};

}  // namespace manja::server
