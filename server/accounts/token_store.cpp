/*
 * Issues, checks and withdraws secrets, keeping their SHA-256 as the row key. Issuing returns the
 * plain secret, which cannot be read back from the table later; the other calls hash what they are
 * given and look that up. Expiry is tested when a secret is used, so sweep merely clears out rows
 * that are already refused.
 */
#include "server/accounts/token_store.hpp"

#include "server/accounts/secrets.hpp"

namespace manja::server::accounts {

std::string TokenStore::issue(AccountId account, TokenKind kind, std::int64_t expires_at) {
    std::string secret = random_token();
    auto held = db_.lock();
    db_.prepare("INSERT INTO tokens(hash, account, kind, expires_at) VALUES(?1, ?2, ?3, ?4)")
        .bind(digest_bytes(sha256(secret)), account, static_cast<int>(kind), expires_at)
        .run();
    return secret;
}

std::optional<AccountId> TokenStore::check(std::string_view secret, TokenKind kind,
                                           std::int64_t now) {
    // Issued secrets have 43 characters; the cap keeps oversized input from being hashed and
    // looked up.
    if (secret.empty() || secret.size() > 128) return std::nullopt;
    auto held = db_.lock();
    // The kind is part of the match, so a web session's secret does not pass as an access token.
    auto st = db_.prepare("SELECT account, expires_at FROM tokens WHERE hash = ?1 AND kind = ?2");
    if (!st.bind(digest_bytes(sha256(secret)), static_cast<int>(kind)).step()) {
        return std::nullopt;
    }
    // The expiry second itself is already too late: with expires_at 1000, now 999 passes and 1000
    // does not. sweep uses the same boundary.
    if (st.int_at(1) <= now) return std::nullopt;
    return st.int_at(0);
}

// Matches by hash alone, whatever the kind. Revoking a secret that has no row gives false.
bool TokenStore::revoke(std::string_view secret) {
    auto held = db_.lock();
    return db_.prepare("DELETE FROM tokens WHERE hash = ?1")
               .bind(digest_bytes(sha256(secret)))
               .run() > 0;
}

std::string TokenStore::issue_code(AccountId account, std::string_view challenge,
                                   std::string_view redirect_uri, std::int64_t expires_at) {
    std::string code = random_token();
    auto held = db_.lock();
    db_.prepare(
           "INSERT INTO codes(hash, account, challenge, redirect_uri, expires_at) "
           "VALUES(?1, ?2, ?3, ?4, ?5)")
        .bind(digest_bytes(sha256(code)), account, challenge, redirect_uri, expires_at)
        .run();
    return code;
}

std::optional<IssuedCode> TokenStore::take_code(std::string_view code, std::int64_t now) {
    if (code.empty() || code.size() > 128) return std::nullopt;
    const auto hash = digest_bytes(sha256(code));
    auto held = db_.lock();
    // The read and the delete form one unit, so of two requests bringing the same code, one gets
    // the row and the other finds none.
    Database::Transaction tx(db_);
    auto st = db_.prepare(
        "SELECT account, challenge, redirect_uri, expires_at FROM codes WHERE hash = ?1");
    if (!st.bind(hash).step()) return std::nullopt;
    IssuedCode out{st.int_at(0), st.text_at(1), st.text_at(2)};
    // Remembered here and tested after the commit: returning earlier for an expired code would
    // skip its deletion.
    const bool live = st.int_at(3) > now;
    db_.prepare("DELETE FROM codes WHERE hash = ?1").bind(hash).run();
    tx.commit();
    if (!live) return std::nullopt;
    return out;
}

void TokenStore::sweep(std::int64_t now) {
    auto held = db_.lock();
    db_.prepare("DELETE FROM tokens WHERE expires_at <= ?1").bind(now).run();
    db_.prepare("DELETE FROM codes WHERE expires_at <= ?1").bind(now).run();
}

}  // namespace manja::server::accounts
