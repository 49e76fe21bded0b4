#pragma once
// A cpp-httplib server on a free loopback port, serving from its own thread for the length of a
// test. Handlers run on the server's threads.

#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace manja::testing {

class FakeHttpServer {
  public:
    FakeHttpServer() { port_ = server_.bind_to_any_port("127.0.0.1"); }
    ~FakeHttpServer() { stop(); }

    httplib::Server& server() { return server_; }
    // Starts serving; add the handlers first.
    void start() {
        thread_ = std::thread([this] {
            server_.listen_after_bind();
            done_.store(true);
        });
        while (!server_.is_running() && !done_.load()) std::this_thread::yield();
    }
    void stop() {
        if (!thread_.joinable()) return;
        while (!server_.is_running() && !done_.load()) std::this_thread::yield();
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace manja::testing
