/*
 * Starts a program as a child process and returns without waiting for it to end. SpawnAttributes
 * prepares the child's signal state, spawn_detached hands it with the argument array to
 * posix_spawnp, and a detached thread then collects the exit status.
 */
#include "platform/device/process_spawner.hpp"

#include "platform/core/log.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

extern char** environ;

namespace manja::device {
namespace {

// Spawn attributes that give the child default signal handling: the game may ignore SIGPIPE or
// block signals on its threads, and a browser should not inherit that.
class SpawnAttributes {
  public:
    SpawnAttributes() {
        ok_ = posix_spawnattr_init(&attr_) == 0;
        if (!ok_) return;
        sigset_t none;
        sigemptyset(&none);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        sigaddset(&defaults, SIGCHLD);
        posix_spawnattr_setsigmask(&attr_, &none);
        posix_spawnattr_setsigdefault(&attr_, &defaults);
        // The mask and the default set above take effect only because their flags are set here.
        posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() {
        if (ok_) posix_spawnattr_destroy(&attr_);
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    // Null when init failed: posix_spawnp then starts the child with default attributes.
    const posix_spawnattr_t* get() const { return ok_ ? &attr_ : nullptr; }

  private:
    posix_spawnattr_t attr_{};
    bool ok_ = false;
};

}  // namespace

bool spawn_detached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front().empty()) {
        log::error("Nothing to start");
        return false;
    }
    std::vector<std::string> args = argv;  // posix_spawnp wants mutable strings
    std::vector<char*> raw;
    raw.reserve(args.size() + 1);
    // These pointers lead into the strings of args, so args must stay unchanged until the spawn
    // has returned.
    for (std::string& a : args) raw.push_back(a.data());
    raw.push_back(nullptr);

    SpawnAttributes attributes;
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, raw.front(), nullptr, attributes.get(), raw.data(), environ);
    if (rc != 0) {
        log::error("Could not start " + argv.front() + ": " + std::strerror(rc));
        return false;
    }
    std::thread([pid] {
        int status = 0;
        // Without this wait the ended child would stay a zombie. EINTR only means a signal cut the
        // wait short, so it is repeated.
        while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace manja::device
