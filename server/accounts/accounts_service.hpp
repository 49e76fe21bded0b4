#pragma once
// The accounts service of manja-server: accounts and pictures, the game's login, the friends
// graph, presence and private messages, and the tournament boards, over HTTP on threads of
// its own, kept in one SQLite file.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/accounts/accounts_config.hpp"
#include "server/accounts/accounts_context.hpp"
#include "server/match_result.hpp"

namespace httplib {
class Server;
}

namespace manja::server::accounts {

class AccountsService {
  public:
    // Opens the database and listens at once (port 0: any free port); null with `error`
    // set when it cannot. `clock` is for tests; the system's clock when empty.
    static std::unique_ptr<AccountsService> start(const AccountsConfig& config, std::string& error,
                                                  Clock clock = {});
    ~AccountsService();
    AccountsService(const AccountsService&) = delete;
    AccountsService& operator=(const AccountsService&) = delete;

    std::uint16_t port() const { return port_; }
    const std::string& host() const { return host_; }
    // "http://HOST:PORT"
    std::string url() const;

    // Results of a room of this server that ended; safe from any thread, never blocks on the
    // database. Recorded for players logged in from the address they played from.
    void record_match(std::vector<MatchResult> results);

    AccountsContext& context() { return *ctx_; }

  private:
    AccountsService(std::unique_ptr<AccountsContext> ctx, std::unique_ptr<httplib::Server> http,
                    std::string host, std::uint16_t port);
    void maintain();
    void record_pending(std::vector<MatchResult> results);

    std::unique_ptr<AccountsContext> ctx_;
    std::unique_ptr<httplib::Server> http_;
    std::string host_;
    std::uint16_t port_;
    std::atomic<bool> listened_{false};
    std::thread listener_;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::vector<MatchResult> pending_;  // bounded by kMaxPendingResults
    std::thread maintenance_;
};

}  // namespace manja::server::accounts
