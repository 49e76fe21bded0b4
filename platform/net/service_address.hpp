#pragma once
// Where the multiplayer service is: "HOST:PORT", "HOST" (the default port) or "[IPv6]:PORT".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace manja::net {

struct ServiceAddress {
    std::string host;
    std::uint16_t port = 0;

    std::string text() const;
};

std::optional<ServiceAddress> parse_service_address(std::string_view text);
// The same, saying in `error` what is wrong with a refused text (e.g. the port out of range).
std::optional<ServiceAddress> parse_service_address(std::string_view text, std::string& error);

// Asks the system's resolver whether `host` names anything. Empty when it does, or when the
// resolver cannot tell now (no network yet); else why not, e.g. "no host named x".
std::string find_host(const std::string& host);

// An address a player gave (an option, a setting): its form, then whether its host exists.
// `find` stands in for the resolver in tests. Empty, with `error` saying why, when refused.
using HostFinder = std::string (*)(const std::string& host);
std::optional<ServiceAddress> check_service_address(std::string_view text, std::string& error,
                                                    HostFinder find = find_host);

// The environment variable naming a service to use instead of an embedded one.
inline constexpr const char* kServerEnv = "MANJA_SERVER";

}  // namespace manja::net
