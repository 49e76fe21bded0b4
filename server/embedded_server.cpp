#include "server/embedded_server.hpp"

#include "platform/core/log.hpp"
#include "server/accounts_startup.hpp"
#include "server/enet_server.hpp"

namespace manja::server {

std::unique_ptr<EmbeddedServer> EmbeddedServer::start(const ServerConfig& config,
                                                      std::string& error) {
    auto server = EnetServer::create(config, error);
    if (!server) return nullptr;
    // A broken accounts file must not take the rooms down with it: the game still plays
    // online, and says why its accounts are away.
    std::string accounts_error;
    auto accounts = start_accounts(config, *server, accounts_error);
    if (!accounts && !accounts_error.empty()) {
        log::error("accounts service not started: " + accounts_error);
    }
    std::unique_ptr<EmbeddedServer> embedded(
        new EmbeddedServer(std::move(server), std::move(accounts)));
    embedded->accounts_problem_ = accounts_error;
    error.clear();
    return embedded;
}

EmbeddedServer::EmbeddedServer(std::unique_ptr<EnetServer> server,
                               std::unique_ptr<accounts::AccountsService> accounts)
    : accounts_(std::move(accounts)),
      server_(std::move(server)),
      host_(server_->bind_address() == "0.0.0.0" ? "127.0.0.1" : server_->bind_address()),
      thread_([s = server_.get()] { s->run(); }) {}

EmbeddedServer::~EmbeddedServer() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::uint16_t EmbeddedServer::port() const {
    return server_->port();
}

std::string EmbeddedServer::address() const {
    return host_ + ":" + std::to_string(server_->port());
}

ServiceStats EmbeddedServer::stats() const {
    return server_->stats();
}

std::uint16_t EmbeddedServer::stats_port() const {
    return server_->stats_port();
}

std::uint16_t EmbeddedServer::accounts_port() const {
    return accounts_ ? accounts_->port() : 0;
}

std::string EmbeddedServer::accounts_url() const {
    return accounts_ ? accounts_->url() : std::string();
}

}  // namespace manja::server
