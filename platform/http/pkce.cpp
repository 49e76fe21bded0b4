/*
 * Draws random bytes and hashes text with libsodium, and turns both into unpadded base64url
 * through one shared helper.
 */
#include "platform/http/pkce.hpp"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace manja::http {

namespace {

void ensure_sodium() {
    // The static runs sodium_init once, even when threads race here; a failure stays stored, so
    // each later call throws too.
    static const int ready = sodium_init();
    if (ready < 0) throw std::runtime_error("libsodium cannot start");
}

std::string base64url(const unsigned char* data, std::size_t n) {
    constexpr int kVariant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
    // The length counts a final NUL: 32 bytes give 43 characters in a buffer of 44, and the resize
    // below cuts the NUL off.
    std::string out(sodium_base64_encoded_len(n, kVariant), '\0');
    sodium_bin2base64(out.data(), out.size(), data, n, kVariant);
    out.resize(out.find('\0'));
    return out;
}

}  // namespace

std::string random_base64url(std::size_t bytes) {
    ensure_sodium();
    std::vector<unsigned char> buf(bytes);
    randombytes_buf(buf.data(), buf.size());
    return base64url(buf.data(), buf.size());
}

std::string s256_challenge(std::string_view verifier) {
    ensure_sodium();
    unsigned char hash[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(verifier.data()),
                       verifier.size());
    return base64url(hash, sizeof hash);
}

Pkce make_pkce() {
    Pkce p;
    p.verifier = random_base64url(32);
    p.challenge = s256_challenge(p.verifier);
    p.state = random_base64url(16);
    return p;
}

}  // namespace manja::http
