/*
 * Parses, prints and checks the service's address. check_service_address() tests the form first
 * and asks the resolver only about a host that passed, since a lookup may block. Parsing stores an
 * IPv6 host without its brackets, and text() puts them back.
 */
#include "platform/net/service_address.hpp"

#include <netdb.h>
#include <sys/socket.h>

#include <charconv>

#include "platform/net/protocol/wire_constants.hpp"

namespace manja::net {

std::string ServiceAddress::text() const {
    // Only an IPv6 host contains a colon; without brackets its last group could not be told from
    // the port.
    const bool v6 = host.find(':') != std::string::npos;
    return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::optional<ServiceAddress> parse_service_address(std::string_view text) {
    std::string ignored;
    return parse_service_address(text, ignored);
}

std::optional<ServiceAddress> parse_service_address(std::string_view text, std::string& error) {
    if (text.empty()) {
        error = "no address given";
        return std::nullopt;
    }
    ServiceAddress out;
    out.port = protocol::kDefaultPort;
    std::string_view host = text;
    std::string_view port;
    bool has_port = false;
    if (text.starts_with('[')) {
        const auto close = text.find(']');
        if (close == std::string_view::npos) {
            error = "an IPv6 address needs its closing ]";
            return std::nullopt;
        }
        // For "[::1]:80" the bracket closes at index 4, so the host is the 3 characters "::1" and
        // the rest is ":80".
        host = text.substr(1, close - 1);
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (!rest.starts_with(':')) {
                error = "expected :PORT after the ]";
                return std::nullopt;
            }
            port = rest.substr(1);
            has_port = true;
        }
    } else if (const auto colon = text.rfind(':'); colon != std::string_view::npos) {
        // The first and last colon differ, so there are at least two: in "::1" nothing tells
        // whether the final 1 is a port.
        if (text.find(':') != colon) {
            error = "an IPv6 address needs brackets, like [::1]:" +
                    std::to_string(protocol::kDefaultPort);
            return std::nullopt;
        }
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
        has_port = true;
    }
    if (host.empty()) {
        error = "no host before the port";
        return std::nullopt;
    }
    // Catches a pasted URL or a user@host form before it reaches the resolver.
    for (char c : host) {
        if (c == ' ' || c == '/' || c == '@') {
            error = "a host name has no spaces, '/' or '@'";
            return std::nullopt;
        }
    }
    // The flag tells "host", which keeps the default port, from "host:", whose empty port is
    // refused.
    if (has_port) {
        unsigned long value = 0;
        const auto r = std::from_chars(port.data(), port.data() + port.size(), value);
        // The whole text must be digits: "80x" stops at the x and "-1" does not parse as unsigned.
        // An overlong number still consumes all its digits, so it passes on to the range message
        // below.
        if (port.empty() || r.ptr != port.data() + port.size() ||
            (r.ec != std::errc() && r.ec != std::errc::result_out_of_range)) {
            error = "the port must be a number from 1 to 65535";
            return std::nullopt;
        }
        if (r.ec == std::errc::result_out_of_range || value == 0 || value > 65535) {
            error = "port " + std::string(port) + " is out of range (1 to 65535)";
            return std::nullopt;
        }
        out.port = static_cast<std::uint16_t>(value);
    }
    out.host = std::string(host);
    return out;
}

std::string find_host(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // A datagram socket type, as ENet runs over UDP; it also keeps the resolver from listing each
    // address once per socket type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (found) ::freeaddrinfo(found);
    // Only a definite "no such name" refuses the host. Other failures, such as EAI_AGAIN, fall
    // through to the empty result. EAI_NODATA is not defined on every platform, hence the guard.
    if (rc == EAI_NONAME
#ifdef EAI_NODATA
        || rc == EAI_NODATA
#endif
    ) {
        return "no host named " + host;
    }
    return {};  // found, or the resolver cannot answer now: the connection will say
}

std::optional<ServiceAddress> check_service_address(std::string_view text, std::string& error,
                                                    HostFinder find) {
    auto address = parse_service_address(text, error);
    if (!address) return std::nullopt;
    // A null `find` skips the lookup, leaving only the check of the form.
    if (find) {
        std::string unknown = find(address->host);
        if (!unknown.empty()) {
            error = std::move(unknown);
            return std::nullopt;
        }
    }
    return address;
}

}  // namespace manja::net
