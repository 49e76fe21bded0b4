/*
 * Turns a Redis URL into its parts by cutting from the outside in: scheme, credentials, database,
 * then host and port. Each cut shortens `rest`, so the order matters, and the first bad part ends
 * the parse with a reason in `error`. Parts left out keep the defaults of RedisUrl.
 */
#include "server/cluster/redis_url.hpp"

#include <charconv>

namespace manja::server::cluster {
namespace {

// Accepts only text that is a number from end to end: "63x" fails on the leftover x, and "70000"
// fails against a `max` of 65535. `out` may have been written even when the result is false.
bool whole(std::string_view text, std::uint32_t max, std::uint32_t& out) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size() && out <= max;
}

}  // namespace

std::string RedisUrl::safe_text() const {
    // An IPv6 host is stored without brackets, so they are put back to keep its colons apart from
    // the port's: "::1" prints as "[::1]:6379".
    const bool v6 = host.find(':') != std::string::npos;
    std::string out = (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
    if (database != 0) out += "/" + std::to_string(database);
    return out;
}

std::optional<RedisUrl> parse_redis_url(std::string_view text, std::string& error) {
    constexpr std::string_view kScheme = "redis://";
    // The words never repeat the text: it may hold a password.
    auto fail = [&](const char* why) -> std::optional<RedisUrl> {
        error = std::string("a Redis URL is redis://[:PASSWORD@]HOST[:PORT][/DB]; ") + why;
        return std::nullopt;
    };
    if (text.substr(0, kScheme.size()) != kScheme) return fail("it must begin with redis://");
    std::string_view rest = text.substr(kScheme.size());
    RedisUrl url;
    // The last @ ends the credentials, so a password may contain one: ":a@b@h" gives password
    // "a@b" and host "h".
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) {
        const std::string_view credentials = rest.substr(0, at);
        rest = rest.substr(at + 1);
        // The first colon splits user from password, so later colons belong to the password.
        // Without a colon the whole text is the password.
        const auto colon = credentials.find(':');
        if (colon == std::string_view::npos) {
            url.password = std::string(credentials);
        } else {
            url.user = std::string(credentials.substr(0, colon));
            url.password = std::string(credentials.substr(colon + 1));
        }
    }
    // Searched after the credentials are cut off, so a slash in the password does no harm. A bare
    // trailing slash leaves database 0.
    if (const auto slash = rest.find('/'); slash != std::string_view::npos) {
        std::uint32_t db = 0;
        const std::string_view db_text = rest.substr(slash + 1);
        if (!db_text.empty()) {
            if (!whole(db_text, 1'000'000, db)) return fail("the database is not a number");
            url.database = static_cast<int>(db);
        }
        rest = rest.substr(0, slash);
    }
    std::string_view port_text;
    if (!rest.empty() && rest.front() == '[') {
        const auto close = rest.find(']');
        if (close == std::string_view::npos) return fail("an IPv6 host has no closing ]");
        // For "[::1]:7000" `close` is 4, so three characters, "::1", become the host and ":7000"
        // is left over.
        url.host = std::string(rest.substr(1, close - 1));
        const std::string_view after = rest.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return fail("text after the IPv6 host");
            port_text = after.substr(1);
            if (port_text.empty()) return fail("the port is empty");
        }
    } else if (const auto colon = rest.rfind(':'); colon != std::string_view::npos) {
        url.host = std::string(rest.substr(0, colon));
        port_text = rest.substr(colon + 1);
        if (port_text.empty()) return fail("the port is empty");
    } else {
        url.host = std::string(rest);
    }
    if (url.host.empty()) return fail("the host is missing");
    if (!port_text.empty()) {
        std::uint32_t port = 0;
        // `whole` only checks the upper bound, so port 0 is refused separately.
        if (!whole(port_text, 65535, port) || port == 0) return fail("the port is not 1-65535");
        url.port = static_cast<std::uint16_t>(port);
    }
    return url;
}

}  // namespace manja::server::cluster
