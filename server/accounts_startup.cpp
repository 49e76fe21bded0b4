/*
 * Starts the accounts service only when `accounts.http` is set, then has every batch of room
 * results moved into it by a sink that holds a bare pointer, not a share of ownership.
 */
#include "server/accounts_startup.hpp"

#include "server/enet_server.hpp"

namespace manja::server {

std::unique_ptr<accounts::AccountsService> start_accounts(const ServerConfig& config,
                                                          EnetServer& rooms, std::string& error) {
    error.clear();
    if (config.accounts.http.empty()) return nullptr;
    auto service = accounts::AccountsService::start(config.accounts, error);
    if (!service) return nullptr;
    rooms.set_result_sink([s = service.get()](std::vector<MatchResult> results) {
        s->record_match(std::move(results));
    });
    return service;
}

}  // namespace manja::server
