#pragma once
// Who is online, and the events each player has waiting: friends' status changes, private
// messages and app requests. Players fetch their events by long-polling; one who has not
// polled for a while counts as gone. Whether two players are friends is the caller's to
// check: this only keeps and delivers. Every queue here is bounded.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace manja::server::accounts {

using AccountId = std::int64_t;

inline constexpr int kStatusOffline = 0;
inline constexpr int kStatusOnline = 2;

struct ChatEvent {
    enum class Kind { Status, Message, AppRequest };
    std::uint64_t seq = 0;
    Kind kind = Kind::Status;
    AccountId user = 0;  // whose status, or who sent it
    int status = 0;
    std::string sender_name;
    std::string text;   // a message's text, a request's message
    std::string title;  // a request's title
};

struct PresenceLimits {
    std::size_t kept_events = 256;  // per player, the oldest dropped
    std::size_t events_per_poll = 100;
    std::int64_t gone_after_ms = 40'000;  // since the last poll
    std::size_t max_waiting = 192;        // polls held open at once, all players together
};

class Presence {
  public:
    using Clock = std::function<std::int64_t()>;  // milliseconds
    Presence(PresenceLimits limits, Clock now_ms);

    // The player's own status (kStatusOnline or kStatusOffline) and where it polls from.
    void set_status(AccountId who, int status, const std::string& ip);
    // Starts sending `who` the status of `friends` (already checked to be friends), and their
    // current status at once.
    void subscribe(AccountId who, const std::vector<AccountId>& friends);
    // The two no longer see each other's status (a friendship ended).
    void unlink(AccountId a, AccountId b);
    // A message or request for `to`.
    void deliver(AccountId to, ChatEvent event);
    // Events after `after`, waiting up to `wait_ms` for one when there are none. A player's
    // newer poll ends an older one that still waits.
    std::vector<ChatEvent> poll(AccountId who, std::uint64_t after, std::int64_t wait_ms,
                                const std::string& ip);
    // Tells friends of players who stopped polling that they are gone; call every second.
    void sweep();
    // Whether the player is online and polled last from `ip`.
    bool online_from(AccountId who, const std::string& ip);
    bool online(AccountId who);
    // Ends every waiting poll; later polls do not wait.
    void shutdown();

  private:
    struct User {
        int status = kStatusOffline;
        bool shown_online = false;  // what its watchers were told last
        std::int64_t last_seen_ms = 0;
        std::string ip;
        std::deque<ChatEvent> events;
        std::uint64_t next_seq = 0;
        std::unordered_set<AccountId> watching;
        std::unordered_set<AccountId> watchers;
        int waiting = 0;
        std::uint64_t poll_generation = 0;
        std::condition_variable wake;
    };

    User& user(AccountId id);
    bool effective_online(const User& u, std::int64_t now) const;
    void push(User& to, ChatEvent event);
    // Sends watchers the change when what they were told differs from the truth.
    void publish(AccountId id, User& u, std::int64_t now);

    PresenceLimits limits_;
    Clock now_ms_;
    std::uint64_t first_seq_;
    std::mutex mutex_;
    std::unordered_map<AccountId, std::unique_ptr<User>> users_;
    std::unordered_set<AccountId> shown_online_;
    std::size_t waiting_ = 0;
    bool stopping_ = false;
};

}  // namespace manja::server::accounts
