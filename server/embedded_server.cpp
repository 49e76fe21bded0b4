#include "server/embedded_server.hpp"

#include "server/enet_server.hpp"

namespace manja::server {

std::unique_ptr<EmbeddedServer> EmbeddedServer::start(const ServerConfig& config,
                                                      std::string& error) {
    auto server = EnetServer::create(config, error);
    if (!server) return nullptr;
    return std::unique_ptr<EmbeddedServer>(new EmbeddedServer(std::move(server)));
}

EmbeddedServer::EmbeddedServer(std::unique_ptr<EnetServer> server)
    : server_(std::move(server)),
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

}  // namespace manja::server
