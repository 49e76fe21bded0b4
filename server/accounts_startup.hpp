#pragma once
// Starts the accounts service beside a rooms server when the settings ask for one, and gives
// it the results of the server's rooms.

#include <memory>
#include <string>

#include "server/accounts/accounts_service.hpp"
#include "server/server_config.hpp"

namespace manja::server {

class EnetServer;

// Null with `error` empty when the settings ask for no accounts service; null with `error`
// set when it cannot start. The service must outlive `rooms`.
std::unique_ptr<accounts::AccountsService> start_accounts(const ServerConfig& config,
                                                          EnetServer& rooms, std::string& error);

}  // namespace manja::server
