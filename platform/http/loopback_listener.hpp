#pragma once
// The one-shot port on which a native-app login receives its answer: the browser is sent to
// http://127.0.0.1:<port>/callback?code=..&state=.. (or ?error=..), the first such visit is
// kept and answered with a short page, and every later one is turned away. Listens on loopback
// only, on a port the system picks, from a thread of its own until destroyed.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace manja::http {

struct LoginCallback {
    std::string code;
    std::string state;
    std::string error;  // "access_denied" when the player refused; empty with a code
};

class LoopbackListener {
  public:
    // Null with `error` set when no port can be opened.
    static std::unique_ptr<LoopbackListener> open(std::string& error);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    std::uint16_t port() const { return port_; }
    std::string redirect_uri() const;
    // The visit, once it has come (any thread); nothing before.
    std::optional<LoginCallback> take();

  private:
    LoopbackListener(std::unique_ptr<httplib::Server> server, std::uint16_t port);

    std::unique_ptr<httplib::Server> server_;
    std::uint16_t port_;
    std::mutex mutex_;
    std::optional<LoginCallback> received_;
    bool used_ = false;
    std::atomic<bool> listened_{false};
    std::thread thread_;
};

}  // namespace manja::http
