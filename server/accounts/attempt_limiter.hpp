// Attempts of one kind (failed logins, sign-ups) counted per address over a window, so one
// address cannot guess passwords at the hash's full speed or fill the database with
// accounts. At most `max_addresses` are remembered; past that, addresses whose window has
// passed are forgotten first.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace manja::server::accounts {

class AttemptLimiter {
  public:
    AttemptLimiter(std::size_t max_attempts, std::int64_t window_ms,
                   std::size_t max_addresses = 65536)
        : max_attempts_(max_attempts), window_ms_(window_ms), max_addresses_(max_addresses) {}

    // Whether the address may try again now.
    bool allowed(const std::string& address, std::int64_t now_ms);
    void note(const std::string& address, std::int64_t now_ms);

  private:
    struct Count {
        std::int64_t since_ms = 0;
        std::size_t attempts = 0;
    };
    std::size_t max_attempts_;
    std::int64_t window_ms_;
    std::size_t max_addresses_;
    std::mutex mutex_;
    std::unordered_map<std::string, Count> counts_;
};

}  // namespace manja::server::accounts
