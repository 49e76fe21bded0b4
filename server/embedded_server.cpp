/*
 * Starts the network server, then the accounts service that is attached to it, and only then the
 * thread that runs the serving loop. The getters pass through to these two while the loop runs,
 * and destruction stops the loop before either is freed.
 */
#include "server/embedded_server.hpp"

#include "server/accounts_startup.hpp"
#include "server/enet_server.hpp"

namespace manja::server {

std::unique_ptr<EmbeddedServer> EmbeddedServer::start(const ServerConfig& config,
                                                      std::string& error) {
    auto server = EnetServer::create(config, error);
    if (!server) return nullptr;
    auto accounts = start_accounts(config, *server, error);
    // No accounts service and no error text means it runs without one; only an error text fails
    // the start.
    if (!accounts && !error.empty()) return nullptr;
    return std::unique_ptr<EmbeddedServer>(
        new EmbeddedServer(std::move(server), std::move(accounts)));
}

// Members are built in declaration order, so `server_` is set before `host_` and the thread use
// it. A client cannot dial the wildcard address, hence loopback.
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
