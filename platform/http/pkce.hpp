#pragma once
// The secrets of one native-app login (OAuth 2.0 authorisation code with PKCE, RFC 7636): a
// random verifier kept by the game, its SHA-256 challenge sent with the authorisation request,
// and a random state that ties the answer to the request.

#include <cstddef>
#include <string>
#include <string_view>

namespace manja::http {

struct Pkce {
    std::string verifier;   // 43 characters of base64url
    std::string challenge;  // base64url(SHA-256(verifier)), no padding
    std::string state;
};

// Fresh random values from the system's secure generator.
Pkce make_pkce();
// `bytes` random bytes as base64url without padding.
std::string random_base64url(std::size_t bytes);
// base64url(SHA-256(text)), no padding.
std::string s256_challenge(std::string_view verifier);

}  // namespace manja::http
