/*
 * Tracks which players are online and queues numbered events for each, which poll hands out,
 * waiting for one if asked. One mutex guards all state: the public methods take it, and the
 * private helpers expect it to be held already. Changes of status go through publish, which
 * compares the truth with what watchers were last told and pushes an event only on a difference.
 * Silence makes no call of its own, so sweep must run regularly to notice players who stopped
 * polling.
 */
#include "server/accounts/presence.hpp"

#include <algorithm>
#include <chrono>

namespace manja::server::accounts {

// first_seq_ is computed by calling now_ms_, so now_ms_ must stay declared before it in the class.
Presence::Presence(PresenceLimits limits, Clock now_ms)
    : limits_(limits),
      now_ms_(std::move(now_ms)),
      // Sequence numbers start from the clock, so they keep rising across restarts and a
      // player's "after" from before one does not hide new events.
      first_seq_(static_cast<std::uint64_t>(std::max<std::int64_t>(now_ms_(), 0)) + 1) {}

// Creates the entry on first use. Entries are never erased, so a User reference stays valid while
// others are added, and in poll even while the mutex is released during the wait.
Presence::User& Presence::user(AccountId id) {
    auto& slot = users_[id];
    if (!slot) {
        slot = std::make_unique<User>();
        slot->next_seq = first_seq_;
    }
    return *slot;
}

// An open poll counts as presence by itself, so a wait longer than gone_after_ms does not make the
// player look gone.
bool Presence::effective_online(const User& u, std::int64_t now) const {
    return u.status == kStatusOnline &&
           (u.waiting > 0 || now - u.last_seen_ms <= limits_.gone_after_ms);
}

// Numbers are per player and never reused. With 256 kept events the 257th drops the oldest, and a
// reader that far behind sees a gap in the numbers.
void Presence::push(User& to, ChatEvent event) {
    event.seq = to.next_seq++;
    if (to.events.size() >= limits_.kept_events) to.events.pop_front();
    to.events.push_back(std::move(event));
    to.wake.notify_all();
}

// shown_online_ mirrors the shown_online flags so that sweep need only visit players shown as
// online; change both together.
void Presence::publish(AccountId id, User& u, std::int64_t now) {
    const bool online = effective_online(u, now);
    if (online == u.shown_online) return;
    u.shown_online = online;
    if (online) {
        shown_online_.insert(id);
    } else {
        shown_online_.erase(id);
    }
    ChatEvent e;
    e.kind = ChatEvent::Kind::Status;
    e.user = id;
    e.status = online ? kStatusOnline : kStatusOffline;
    for (AccountId w : u.watchers) push(user(w), e);
}

void Presence::set_status(AccountId who, int status, const std::string& ip) {
    std::lock_guard held(mutex_);
    User& u = user(who);
    // Any value other than kStatusOnline is stored as offline.
    u.status = status == kStatusOnline ? kStatusOnline : kStatusOffline;
    u.last_seen_ms = now_ms_();
    u.ip = ip;
    publish(who, u, u.last_seen_ms);
}

// Subscribing again adds no second link, but it does send each friend's current status again.
void Presence::subscribe(AccountId who, const std::vector<AccountId>& friends) {
    std::lock_guard held(mutex_);
    const std::int64_t now = now_ms_();
    for (AccountId f : friends) {
        if (f == who) continue;
        User& me = user(who);
        User& them = user(f);
        me.watching.insert(f);
        them.watchers.insert(who);
        ChatEvent e;
        e.kind = ChatEvent::Kind::Status;
        e.user = f;
        e.status = effective_online(them, now) ? kStatusOnline : kStatusOffline;
        push(me, e);
    }
}

void Presence::unlink(AccountId a, AccountId b) {
    std::lock_guard held(mutex_);
    for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
        // Uses find and not user(), so ending a friendship creates no entry for a player never
        // seen here.
        if (auto it = users_.find(x); it != users_.end()) {
            it->second->watching.erase(y);
            it->second->watchers.erase(y);
        }
    }
}

void Presence::deliver(AccountId to, ChatEvent event) {
    std::lock_guard held(mutex_);
    push(user(to), std::move(event));
}

std::vector<ChatEvent> Presence::poll(AccountId who, std::uint64_t after, std::int64_t wait_ms,
                                      const std::string& ip) {
    std::unique_lock held(mutex_);
    User& u = user(who);
    u.last_seen_ms = now_ms_();
    u.ip = ip;
    publish(who, u, u.last_seen_ms);
    // A number from before this server started: everything kept is news.
    if (after >= u.next_seq) after = 0;
    auto ready = [&] { return !u.events.empty() && u.events.back().seq > after; };
    // With no free waiting slot, or during shutdown, the poll answers at once with an empty list
    // instead of waiting.
    if (!ready() && wait_ms > 0 && !stopping_ && waiting_ < limits_.max_waiting) {
        // If an older poll waits with generation 4, this one makes it 5; the wake-up below lets
        // the older see the mismatch and return.
        const std::uint64_t generation = ++u.poll_generation;
        ++u.waiting;
        ++waiting_;
        u.wake.notify_all();  // an older poll of the same player gives way
        u.wake.wait_for(held, std::chrono::milliseconds(wait_ms),
                        [&] { return ready() || stopping_ || u.poll_generation != generation; });
        --u.waiting;
        --waiting_;
        // Counts the time allowed before the player is gone from the end of the wait, not from its
        // start.
        u.last_seen_ms = now_ms_();
    }
    std::vector<ChatEvent> out;
    for (const ChatEvent& e : u.events) {
        if (e.seq <= after) continue;
        out.push_back(e);
        // The rest stays queued; the client gets it by polling again with the last number it
        // received as `after`.
        if (out.size() >= limits_.events_per_poll) break;
    }
    return out;
}

void Presence::sweep() {
    std::lock_guard held(mutex_);
    const std::int64_t now = now_ms_();
    // Collected first because publish erases from shown_online_, which would break the loop over
    // it.
    std::vector<AccountId> gone;
    for (AccountId id : shown_online_) {
        if (!effective_online(*users_.at(id), now)) gone.push_back(id);
    }
    for (AccountId id : gone) publish(id, *users_.at(id), now);
}

bool Presence::online_from(AccountId who, const std::string& ip) {
    std::lock_guard held(mutex_);
    const auto it = users_.find(who);
    return it != users_.end() && effective_online(*it->second, now_ms_()) && it->second->ip == ip;
}

bool Presence::online(AccountId who) {
    std::lock_guard held(mutex_);
    const auto it = users_.find(who);
    return it != users_.end() && effective_online(*it->second, now_ms_());
}

void Presence::shutdown() {
    std::lock_guard held(mutex_);
    // Set under the mutex before the wake-up, so each woken poll finds its condition true and
    // returns.
    stopping_ = true;
    for (auto& [id, u] : users_) u->wake.notify_all();
}

}  // namespace manja::server::accounts
