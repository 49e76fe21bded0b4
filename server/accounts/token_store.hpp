#pragma once
// Access tokens, web sessions and one-shot authorisation codes. Only the SHA-256 of each
// secret is stored, so a copy of the database lets no one in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/accounts/account_store.hpp"
#include "server/accounts/database.hpp"

namespace manja::server::accounts {

enum class TokenKind { Access = 0, WebSession = 1 };

struct IssuedCode {
    AccountId account = 0;
    std::string challenge;
    std::string redirect_uri;
};

class TokenStore {
  public:
    explicit TokenStore(Database& db) : db_(db) {}

    // A new secret for `account`, valid until `expires_at` (seconds).
    std::string issue(AccountId account, TokenKind kind, std::int64_t expires_at);
    // The account a secret stands for, while it has not expired nor been revoked.
    std::optional<AccountId> check(std::string_view secret, TokenKind kind, std::int64_t now);
    // True when the secret was live.
    bool revoke(std::string_view secret);

    std::string issue_code(AccountId account, std::string_view challenge,
                           std::string_view redirect_uri, std::int64_t expires_at);
    // Consumes the code whatever follows: a code works once at most.
    std::optional<IssuedCode> take_code(std::string_view code, std::int64_t now);

    // Drops what has expired; called now and then.
    void sweep(std::int64_t now);

  private:
    Database& db_;
};

}  // namespace manja::server::accounts
