/*
 * Opens a non-blocking IPv4 UDP socket on a port that several sockets can share, and reads back
 * the port a socket ended up with.
 */
#include "server/shared_port.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace manja::server {

int bind_shared_udp(std::uint32_t host, std::uint16_t port, std::string& error) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("cannot make a UDP socket: ") + std::strerror(errno);
        return -1;
    }
    const int on = 1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = host;  // already in network order, as ENet keeps it
    a.sin_port = htons(port);
    // The option has to be set before bind(), as it decides whether the port may be shared.
    if (::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) != 0 ||
        ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        // The text is built before close(), which could overwrite errno.
        error = "cannot listen on port " + std::to_string(port) + ": " + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

// Gives 0 if the address cannot be read.
std::uint16_t bound_port(int socket) {
    sockaddr_in a{};
    socklen_t size = sizeof a;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&a), &size) != 0) return 0;
    return ntohs(a.sin_port);
}

}  // namespace manja::server
