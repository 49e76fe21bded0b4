#pragma once
// The accounts service's routes, one group per file.

#include <httplib.h>

#include "server/accounts/accounts_context.hpp"

namespace manja::server::accounts {

void add_oauth_routes(httplib::Server& http, AccountsContext& ctx);
void add_account_pages(httplib::Server& http, AccountsContext& ctx);
void add_graph_routes(httplib::Server& http, AccountsContext& ctx);
void add_chat_routes(httplib::Server& http, AccountsContext& ctx);
void add_tournament_routes(httplib::Server& http, AccountsContext& ctx);

}  // namespace manja::server::accounts
