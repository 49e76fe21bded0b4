/*
 * Checks the parameters of an OAuth authorization request and carries them through the login page.
 * parse_authorize() accepts a code request with an S256 challenge whose redirect goes to this
 * computer; hidden_fields() writes the same parameters into a form, and redirect_with() builds the
 * address that takes the result back.
 */
#include "server/accounts/oauth_request.hpp"

#include <algorithm>
#include <charconv>

#include "server/accounts/html.hpp"
#include "server/accounts/secrets.hpp"

namespace manja::server::accounts {
namespace {

constexpr std::string_view kScopes[] = {"public_profile", "email", "user_friends"};

// An empty scope is accepted, and so are repeated spaces, which merely produce empty words.
bool known_scopes(std::string_view scope) {
    while (!scope.empty()) {
        const std::size_t end = std::min(scope.find(' '), scope.size());
        const std::string_view one = scope.substr(0, end);
        if (!one.empty() &&
            std::find(std::begin(kScopes), std::end(kScopes), one) == std::end(kScopes)) {
            return false;
        }
        scope.remove_prefix(std::min(end + 1, scope.size()));
    }
    return true;
}

std::string url_encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // Through unsigned char, a byte above 127 gives a valid table index and a valid isalnum
        // argument. Encoding goes byte by byte: a space becomes %20, and a two-byte UTF-8 letter
        // becomes two escapes.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

}  // namespace

bool loopback_redirect(std::string_view uri) {
    std::string_view rest;
    for (std::string_view prefix : {"http://127.0.0.1:", "http://localhost:"}) {
        if (uri.substr(0, prefix.size()) == prefix) rest = uri.substr(prefix.size());
    }
    if (rest.empty()) return false;
    const std::size_t digits = std::min(rest.find('/'), rest.size());
    if (digits == 0 || digits > 5) return false;
    unsigned port = 0;
    const auto r = std::from_chars(rest.data(), rest.data() + digits, port);
    if (r.ec != std::errc() || r.ptr != rest.data() + digits || port == 0 || port > 65535) {
        return false;
    }
    const std::string_view path = rest.substr(digits);
    // A question mark or hash is refused because redirect_with() appends its own query to this
    // address.
    return path.size() <= 256 && std::all_of(path.begin(), path.end(), [](char c) {
               const auto u = static_cast<unsigned char>(c);
               return u > 0x20 && u < 0x7f && c != '?' && c != '#' && c != '\\' && c != '"' &&
                      c != '<' && c != '>';
           });
}

std::optional<AuthorizeRequest> parse_authorize(const httplib::Request& req, std::string& problem) {
    auto param = [&](const char* key) { return req.get_param_value(key); };
    // The values are listed in the order of the struct's members, so reordering those would mix
    // them up without a compile error.
    AuthorizeRequest out{param("redirect_uri"), param("code_challenge"), param("state"),
                         param("scope")};
    // The first failed check supplies the message, and nothing is returned unless all pass.
    if (param("response_type") != "code") {
        problem = "This login link asks for something other than a code (response_type).";
    } else if (param("client_id") != kClientId) {
        problem = "This login link is not from the Manja game (client_id).";
    } else if (!loopback_redirect(out.redirect_uri)) {
        problem =
            "This login link would send you somewhere other than the game on this "
            "computer (redirect_uri).";
    } else if (param("code_challenge_method") != "S256" || !valid_challenge(out.challenge)) {
        problem = "This login link lacks a valid S256 code challenge.";
    } else if (out.state.size() > 256) {
        problem = "This login link's state is too long.";
    } else if (out.scope.size() > 256 || !known_scopes(out.scope)) {
        problem = "This login link asks for permissions this server does not give.";
    } else {
        return out;
    }
    return std::nullopt;
}

// The redirect address and `key` go in unencoded: the address was restricted by
// loopback_redirect(), and the key must be a plain parameter name. The value and state are
// encoded, so the state decodes to what the client sent.
std::string redirect_with(const AuthorizeRequest& request, std::string_view key,
                          std::string_view value) {
    return request.redirect_uri + "?" + std::string(key) + "=" + url_encode(value) +
           "&state=" + url_encode(request.state);
}

// Uses the parameter names that parse_authorize() reads, so a posted form can be checked the same
// way. The response type, client id and challenge method are constants because no other values are
// accepted there.
std::string hidden_fields(const AuthorizeRequest& request) {
    return html::hidden("response_type", "code") + html::hidden("client_id", kClientId) +
           html::hidden("redirect_uri", request.redirect_uri) +
           html::hidden("code_challenge", request.challenge) +
           html::hidden("code_challenge_method", "S256") + html::hidden("state", request.state) +
           html::hidden("scope", request.scope);
}

}  // namespace manja::server::accounts
