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

// The environment variable naming a service to use instead of an embedded one.
inline constexpr const char* kServerEnv = "MANJA_SERVER";

}  // namespace manja::net
