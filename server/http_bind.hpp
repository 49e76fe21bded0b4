#pragma once
// Binds one of the server's HTTP listeners. The library's default shares the port with any other
// process that asks (SO_REUSEPORT), so a second server started by mistake would silently take
// half of the first one's requests; here a taken port is a refusal instead.

#include <cstdint>
#include <string>

namespace httplib {
class Server;
}

namespace manja::server {

// The port bound (a free one when `port` is 0), or 0 when the address cannot be had.
std::uint16_t bind_http(httplib::Server& http, const std::string& host, std::uint16_t port);

}  // namespace manja::server
