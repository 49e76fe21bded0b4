#pragma once
// A redis-server of the test's own on a free loopback port, with no persistence, in a
// temporary folder that goes with it. In a header, for the suites of this folder and of e2e/.

#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/protocol/codec.hpp"
#include "server/cluster/redis_link.hpp"

#include "server/cluster/redis_url.hpp"

namespace manja::server::testing_support {

inline cluster::RedisUrl loopback_redis(std::uint16_t port) {
    cluster::RedisUrl url;
    url.host = "127.0.0.1";
    url.port = port;
    return url;
}

// Writes a server into the directory by hand, as one that stopped beating would have left
// it; empty, or why it could not.
inline std::string plant_server(std::uint16_t redis_port, const std::string& id,
                                const std::string& address,
                                const std::vector<net::protocol::RoomListEntry>& rooms,
                                int expiry_ms) {
    cluster::RedisLink link;
    std::string error;
    if (!link.connect(loopback_redis(redis_port), 1.0, error)) return error;
    const auto blob = net::protocol::encoded(net::protocol::event::RoomList{rooms});
    const std::string prefix = "manja:manja:";
    const std::vector<cluster::RedisCommand> commands = {
        {"HSET", prefix + "server:" + id, "addr", address, "ver", "1"},
        {"PEXPIRE", prefix + "server:" + id, std::to_string(expiry_ms)},
        {"SET", prefix + "rooms:" + id, std::string(blob.begin(), blob.end()), "PX",
         std::to_string(expiry_ms)},
        {"SADD", prefix + "servers", id}};
    std::vector<cluster::RedisReply> replies;
    if (!link.run(commands, replies, error)) return error;
    return "";
}

class RedisProcess {
  public:
    // On `port` (0: a free one). Check running(): redis-server may be missing.
    explicit RedisProcess(std::uint16_t port = 0);
    ~RedisProcess();
    RedisProcess(const RedisProcess&) = delete;
    RedisProcess& operator=(const RedisProcess&) = delete;

    bool running() const { return pid_ > 0; }
    std::uint16_t port() const { return port_; }
    std::string url() const { return "redis://127.0.0.1:" + std::to_string(port_); }
    void stop();

    // A port nothing listens on at the moment.
    static std::uint16_t free_port();

  private:
    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
    std::string folder_;
};

inline std::uint16_t RedisProcess::free_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    std::uint16_t port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0) {
        port = ntohs(a.sin_port);
    }
    ::close(fd);
    return port;
}

inline RedisProcess::RedisProcess(std::uint16_t port) : port_(port ? port : free_port()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "manja-redis-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    folder_ = pattern;
    const std::vector<std::string> argv = {
        "redis-server", "--port",    std::to_string(port_),  "--bind",      "127.0.0.1",
        "--save",       "",          "--appendonly",         "no",          "--dir",
        folder_,        "--logfile", folder_ + "/redis.log", "--daemonize", "no"};
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The server goes with the test, even one that crashes or is killed for its time.
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(1);
        ::execvp("redis-server", args.data());
        ::_exit(127);
    }
    if (pid_ < 0) return;
    // Up when it answers.
    cluster::RedisLink link;
    const cluster::RedisUrl url = loopback_redis(port_);
    std::string error;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!link.connect(url, 0.2, error)) {
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        if (std::chrono::steady_clock::now() > until) {
            stop();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

inline void RedisProcess::stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

inline RedisProcess::~RedisProcess() {
    stop();
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

}  // namespace manja::server::testing_support
