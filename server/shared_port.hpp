#pragma once
// A UDP socket bound to an address that other sockets of this process share (SO_REUSEPORT):
// the system hands each datagram to one of them by the sender's address, so every client
// keeps talking to the same socket, and several ENet hosts serve one port.

#include <cstdint>
#include <string>

namespace manja::server {

// The socket, or -1 with `error` set. `port` 0 takes a free port; read it back with
// bound_port().
int bind_shared_udp(std::uint32_t host, std::uint16_t port, std::string& error);
std::uint16_t bound_port(int socket);

}  // namespace manja::server
