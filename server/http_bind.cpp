#include "server/http_bind.hpp"

#include <sys/socket.h>

#include <httplib.h>

namespace manja::server {

std::uint16_t bind_http(httplib::Server& http, const std::string& host, std::uint16_t port) {
    http.set_socket_options([](socket_t sock) {
        // Quick restarts over connections still closing are fine; sharing the port is not.
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    if (port == 0) {
        const int bound = http.bind_to_any_port(host);
        return bound > 0 ? static_cast<std::uint16_t>(bound) : 0;
    }
    return http.bind_to_port(host, port) ? port : 0;
}

}  // namespace manja::server
