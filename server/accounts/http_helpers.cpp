/*
 * Common steps for the route handlers: reading tokens, ids, JSON bodies and cookies out of a
 * request, and writing JSON answers. authenticate() and json_body() write the refusal themselves
 * when they return nullopt, so the handler has just to return. The other readers leave the
 * response alone and let the caller decide what a missing value means.
 */
#include "server/accounts/http_helpers.hpp"

#include <algorithm>
#include <charconv>

namespace manja::server::accounts {

void reply_json(httplib::Response& res, const Json& body, int status) {
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    // The replace handler swaps invalid UTF-8 for the replacement character; with the library's
    // default, dump() would throw on such a string.
    res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace),
                    "application/json; charset=utf-8");
}

void refuse(httplib::Response& res, int status, std::string_view code, std::string_view message) {
    reply_json(res, Json{{"error", code}, {"message", message}}, status);
}

std::string bearer_token(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    constexpr std::string_view kScheme = "Bearer ";
    // Makes sure there is at least one character after the scheme, and that the comparison below
    // does not run past the end of the header.
    if (header.size() <= kScheme.size()) return {};
    // The scheme's name is matched without regard to case, so "bearer abc" yields "abc" too.
    if (!std::equal(kScheme.begin(), kScheme.end(), header.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        })) {
        return {};
    }
    return header.substr(kScheme.size());
}

std::optional<AccountId> authenticate(AccountsContext& ctx, const httplib::Request& req,
                                      httplib::Response& res) {
    const std::string token = bearer_token(req);
    if (token.empty()) {
        refuse(res, 401, "invalid_token", "no bearer token: log in first");
        return std::nullopt;
    }
    const auto account = ctx.tokens.check(token, TokenKind::Access, ctx.now_s());
    if (!account) {
        refuse(res, 401, "invalid_token", "the token is unknown, revoked or expired: log in again");
        return std::nullopt;
    }
    return account;
}

std::optional<AccountId> optional_account(AccountsContext& ctx, const httplib::Request& req) {
    const std::string token = bearer_token(req);
    if (token.empty()) return std::nullopt;
    return ctx.tokens.check(token, TokenKind::Access, ctx.now_s());
}

std::optional<Json> json_body(const httplib::Request& req, httplib::Response& res) {
    constexpr std::size_t kMaxJsonBytes = 64 * 1024;
    if (req.body.size() > kMaxJsonBytes) {
        refuse(res, 413, "too_large", "the body is larger than 64 KiB");
        return std::nullopt;
    }
    // With exceptions turned off, malformed input comes back as a discarded value, which the next
    // line tests together with the object check.
    Json body = Json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        refuse(res, 400, "bad_request", "the body must be a JSON object");
        return std::nullopt;
    }
    return body;
}

// The digit test comes first because from_chars would accept a minus sign. Nineteen digits can
// still overflow 64 bits: 9223372036854775807 passes, 9999999999999999999 is out of range and
// gives nullopt. Leading zeros are accepted, so "017" is 17.
std::optional<AccountId> parse_id(std::string_view text) {
    if (text.empty() || text.size() > 19) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::int64_t v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || v <= 0) return std::nullopt;
    return v;
}

// Ids travel in JSON as strings, since a reader that keeps numbers as doubles loses exactness
// above 2 to the 53rd.
std::string id_text(AccountId id) {
    return std::to_string(id);
}

std::optional<std::string> string_field(const Json& body, const char* key) {
    const auto it = body.find(key);
    if (it == body.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// The first cookie of that name wins. In "a=1; b=x=y" the space before b is skipped and the value
// is "x=y", because the split is at the first equals sign. An absent cookie and an empty one both
// give an empty string.
std::string cookie(const httplib::Request& req, std::string_view name) {
    const std::string header = req.get_header_value("Cookie");
    std::string_view rest = header;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(';'), rest.size());
        std::string_view part = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        const std::size_t eq = part.find('=');
        if (eq != std::string_view::npos && part.substr(0, eq) == name) {
            return std::string(part.substr(eq + 1));
        }
    }
    return {};
}

std::string remote_ip(const httplib::Request& req) {
    return req.remote_addr;
}

// The result is put into addresses sent back to the caller, so just letters, digits and the
// punctuation of host names, ports and bracketed IPv6 addresses pass. "[::1]:8080" is kept; a
// value with a slash or a space gives the fallback.
std::string public_host(const httplib::Request& req, const std::string& fallback) {
    const std::string host = req.get_header_value("Host");
    const bool plausible =
        !host.empty() && host.size() <= 255 && std::all_of(host.begin(), host.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' ||
                   c == ':' || c == '[' || c == ']';
        });
    return plausible ? host : fallback;
}

}  // namespace manja::server::accounts
