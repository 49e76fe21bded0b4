#include "tests/server/cluster_redis.hpp"

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "server/cluster/redis_link.hpp"

extern char** environ;

namespace manja::server::testing_support {

std::uint16_t RedisProcess::free_port() {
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

RedisProcess::RedisProcess(std::uint16_t port) : port_(port ? port : free_port()) {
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
    if (posix_spawnp(&pid_, "redis-server", nullptr, nullptr, args.data(), environ) != 0) {
        pid_ = -1;
        return;
    }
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

void RedisProcess::stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

RedisProcess::~RedisProcess() {
    stop();
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

}  // namespace manja::server::testing_support
