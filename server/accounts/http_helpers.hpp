#pragma once
// What the accounts routes share: JSON answers and refusals, the bearer token's check, ids
// in paths and bodies, cookies and the caller's address.

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "server/accounts/accounts_context.hpp"

namespace manja::server::accounts {

using Json = nlohmann::json;

void reply_json(httplib::Response& res, const Json& body, int status = 200);
// A refusal: status 4xx with {"error": code, "message": message}.
void refuse(httplib::Response& res, int status, std::string_view code, std::string_view message);

// The caller's account from "Authorization: Bearer ...", or a 401 written into `res`.
std::optional<AccountId> authenticate(AccountsContext& ctx, const httplib::Request& req,
                                      httplib::Response& res);
// The same without a refusal: nullopt when there is no valid token.
std::optional<AccountId> optional_account(AccountsContext& ctx, const httplib::Request& req);
std::string bearer_token(const httplib::Request& req);

// The body as a JSON object, or a 400 written into `res`.
std::optional<Json> json_body(const httplib::Request& req, httplib::Response& res);
// "17" -> 17: 1 to 19 decimal digits and a positive row id; nullopt otherwise.
std::optional<AccountId> parse_id(std::string_view text);
std::string id_text(AccountId id);
// A string field of a JSON object, or nullopt when absent or not a string.
std::optional<std::string> string_field(const Json& body, const char* key);

std::string cookie(const httplib::Request& req, std::string_view name);
std::string remote_ip(const httplib::Request& req);
// "host:port" as the caller named this server, when it is a plausible one; else `fallback`.
std::string public_host(const httplib::Request& req, const std::string& fallback);

}  // namespace manja::server::accounts
