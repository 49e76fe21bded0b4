/*
 * Makes the random secrets, hashes them and checks PKCE pairs, all on top of libsodium. The
 * functions that draw random bytes or hash start the library themselves, so callers need no set-up
 * call. A 32-byte value becomes 43 base64url characters, and that length is what the challenge
 * check relies on.
 */
#include "server/accounts/secrets.hpp"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

namespace manja::server::accounts {

void init_sodium() {
    // A static local is initialised once even when several threads arrive together. sodium_init
    // gives 1 when the library was already running, so only a negative result is a failure.
    static const bool started = sodium_init() >= 0;
    if (!started) throw std::runtime_error("libsodium cannot start");
}

std::string base64url(const std::uint8_t* data, std::size_t size) {
    // The macro counts the terminating zero: 32 bytes give 43 characters and a room of 44.
    const std::size_t room =
        sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    std::string out(room, '\0');
    sodium_bin2base64(out.data(), room, data, size, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    out.resize(room - 1);  // without the terminating zero
    return out;
}

std::string random_token() {
    init_sodium();
    std::uint8_t bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return base64url(bytes, sizeof bytes);
}

Digest sha256(std::string_view text) {
    init_sodium();
    Digest out;
    crypto_hash_sha256(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size());
    return out;
}

std::vector<std::uint8_t> digest_bytes(const Digest& d) {
    return {d.begin(), d.end()};
}

bool equal_in_constant_time(std::string_view a, std::string_view b) {
    // sodium_memcmp takes one length for both sides, so unequal sizes must be turned away first.
    if (a.size() != b.size()) return false;
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

namespace {

bool url_safe(char c, bool allow_dot_tilde) {
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    return alnum || c == '-' || c == '_' || (allow_dot_tilde && (c == '.' || c == '~'));
}

}  // namespace

bool valid_verifier(std::string_view v) {
    return v.size() >= 43 && v.size() <= 128 &&
           std::all_of(v.begin(), v.end(), [](char c) { return url_safe(c, true); });
}

bool valid_challenge(std::string_view c) {
    return c.size() == 43 &&
           std::all_of(c.begin(), c.end(), [](char ch) { return url_safe(ch, false); });
}

// Both shapes are checked before hashing, so a malformed verifier or challenge is a plain
// mismatch. The digest's text has 43 characters, as the challenge must.
bool pkce_matches(std::string_view verifier, std::string_view challenge) {
    if (!valid_verifier(verifier) || !valid_challenge(challenge)) return false;
    const Digest d = sha256(verifier);
    return equal_in_constant_time(base64url(d.data(), d.size()), challenge);
}

}  // namespace manja::server::accounts
