/*
 * Percent-encodes text and decodes it, builds and splits lists of fields on top of that, and
 * reduces a service address to scheme, host and port. form_encode escapes names and values before
 * it joins them, and parse_query splits before it decodes, so an escaped & or = inside a value
 * survives the round trip. service_base checks an address piece by piece, and base_host takes the
 * host out of its result. No state is kept between calls.
 */
#include "platform/http/url.hpp"

#include <charconv>

namespace manja::http {

namespace {

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string url_encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // As unsigned, a byte above 127 gives table indices of 0 to 15 below; a signed char could
        // give a negative one. The UTF-8 bytes C3 A9 become %C3%A9.
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string url_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
                   hex_value(text[i + 2]) >= 0) {
            // %2F gives 2 * 16 + 15 = 47, the slash; the index then skips both digits.
            out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string form_encode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [k, v] : fields) {
        // After the first field out is never empty, since the = is written even for an empty name.
        if (!out.empty()) out += '&';
        out += url_encode(k);
        out += '=';
        out += url_encode(v);
    }
    return out;
}

std::map<std::string, std::string> parse_query(std::string_view query) {
    std::map<std::string, std::string> out;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (pair.empty()) continue;
        // Only the first = divides: a=1=2 gives the value 1=2, and a name without = gets an empty
        // value.
        const auto eq = pair.find('=');
        std::string key = url_decode(pair.substr(0, eq));
        std::string value = eq == std::string_view::npos ? "" : url_decode(pair.substr(eq + 1));
        out.emplace(std::move(key), std::move(value));
    }
    return out;
}

std::optional<std::string> service_base(std::string_view url, std::string& why) {
    std::string_view scheme;
    if (url.starts_with("http://")) {
        scheme = "http";
    } else if (url.starts_with("https://")) {
        scheme = "https";
    } else {
        why = "the address must start with http:// or https://";
        return std::nullopt;
    }
    std::string_view rest = url.substr(scheme.size() + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (rest.empty()) {
        why = "the address has no host";
        return std::nullopt;
    }
    std::string_view host = rest;
    std::string_view port_text;
    // An IPv6 address has colons of its own, so the port is looked for only after the bracket:
    // [::1]:8080 gives host [::1] and port 8080.
    if (rest.front() == '[') {
        const auto close = rest.find(']');
        if (close == std::string_view::npos) {
            why = "unclosed [ in the host";
            return std::nullopt;
        }
        host = rest.substr(0, close + 1);
        if (close + 1 < rest.size()) {
            if (rest[close + 1] != ':') {
                why = "junk after the host";
                return std::nullopt;
            }
            port_text = rest.substr(close + 2);
        }
    } else if (const auto colon = rest.rfind(':'); colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        port_text = rest.substr(colon + 1);
    }
    if (host.empty() || host.find_first_of(" @\\") != std::string_view::npos) {
        why = "bad host";
        return std::nullopt;
    }
    // The default stays when no port is written, also after a bare colon at the end.
    int port = scheme == "https" ? 443 : 80;
    if (!port_text.empty()) {
        // from_chars stops at the first character that is no digit, so 80a fails the end check; 0
        // and 70000 fail the range check.
        const auto r = std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
        if (r.ec != std::errc() || r.ptr != port_text.data() + port_text.size() || port < 1 ||
            port > 65535) {
            why = "bad port " + std::string(port_text);
            return std::nullopt;
        }
    }
    return std::string(scheme) + "://" + std::string(host) + ":" + std::to_string(port);
}

// Expects the form service_base returns, as nothing here cuts off a path. The brackets of an IPv6
// host are kept.
std::string base_host(std::string_view base) {
    const auto start = base.find("://");
    std::string_view rest = start == std::string_view::npos ? base : base.substr(start + 3);
    if (!rest.empty() && rest.front() == '[')
        return std::string(rest.substr(0, rest.find(']') + 1));
    return std::string(rest.substr(0, rest.rfind(':')));
}

}  // namespace manja::http
