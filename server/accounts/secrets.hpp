#pragma once
// Random secrets and what the server keeps of them: tokens are 32 random bytes in base64url,
// stored only as their SHA-256, and compared in constant time.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace manja::server::accounts {

// Starts libsodium once; throws std::runtime_error when it cannot.
void init_sodium();

using Digest = std::array<std::uint8_t, 32>;

// 32 random bytes in unpadded base64url (43 characters).
std::string random_token();
Digest sha256(std::string_view text);
std::vector<std::uint8_t> digest_bytes(const Digest& d);
std::string base64url(const std::uint8_t* data, std::size_t size);
bool equal_in_constant_time(std::string_view a, std::string_view b);

// PKCE (RFC 7636) with S256: base64url(sha256(verifier)) == challenge. A verifier is 43 to
// 128 characters of [A-Za-z0-9-._~].
bool valid_verifier(std::string_view verifier);
bool pkce_matches(std::string_view verifier, std::string_view challenge);
// A challenge as S256 makes it: 43 base64url characters.
bool valid_challenge(std::string_view challenge);

}  // namespace manja::server::accounts
