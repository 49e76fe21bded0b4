/*
 * Runs one loop on a private thread: refresh this server's entry in Redis, read the other servers'
 * entries, and leave the outcome in `report_` for take(). The serving loop only touches the slots
 * behind `mutex_`, and run() lets go of that lock during network traffic, so a slow Redis delays
 * the worker alone. A round starts when the beat is due, when rooms are handed over, or when a
 * read ticket is newer than the last one served. Room lists are fetched again only for servers
 * whose version or address changed.
 */
#include "server/cluster/directory_worker.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "server/server_config.hpp"

namespace manja::server::cluster {
namespace {

using Clock = std::chrono::steady_clock;

// Other servers read at most, and the largest room list taken from one: what another server
// wrote is checked like anything from outside.
constexpr std::size_t kMaxServers = 256;
constexpr std::size_t kMaxRoomsBytes = 4 * 1024 * 1024;

Clock::duration seconds(double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

// Whole milliseconds, fractions cut off, in the form PEXPIRE and PX take: 5.0 becomes "5000".
std::string millis(double s) {
    return std::to_string(static_cast<long long>(s * 1000));
}

bool is_error(const RedisReply& r) {
    return r.type == RedisReply::Type::Error;
}

// Gives 0 for a missing field, for text that does not start with a digit and for a value too large
// for 64 bits.
std::uint64_t number(const RedisReply& r) {
    std::uint64_t v = 0;
    if (r.type == RedisReply::Type::Text)
        std::from_chars(r.text.data(), r.text.data() + r.text.size(), v);
    return v;
}

}  // namespace

DirectoryWorker::DirectoryWorker(WorkerSettings settings) : settings_(std::move(settings)) {
    // Started in the body, once every member that run() uses has been constructed.
    thread_ = std::thread([this] { run(); });
}

DirectoryWorker::~DirectoryWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // Waits for the round in progress and the goodbye in run(), so the members outlive the thread.
    thread_.join();
}

void DirectoryWorker::publish(net::protocol::Bytes rooms) {
    {
        std::lock_guard lock(mutex_);
        pending_rooms_ = std::move(rooms);
    }
    wake_.notify_all();
}

void DirectoryWorker::request_read(std::uint64_t ticket) {
    {
        std::lock_guard lock(mutex_);
        // Tickets only grow, so a late call with an older ticket cannot take back a newer request.
        requested_ticket_ = std::max(requested_ticket_, ticket);
    }
    wake_.notify_all();
}

bool DirectoryWorker::take(WorkerReport& out) {
    std::lock_guard lock(mutex_);
    if (!report_new_) return false;
    out = std::move(report_);
    report_ = WorkerReport{};
    // The served ticket is a running mark, not news: reset to 0 it would differ from run()'s own
    // count and raise a false report after the next round.
    report_.served_ticket = out.served_ticket;
    report_new_ = false;
    return true;
}

std::string DirectoryWorker::key(const char* kind, const std::string& id) const {
    // With prefix "ns", kind "server" and id "a" give "ns:server:a"; an empty id gives just
    // "ns:servers" for that kind.
    return settings_.key_prefix + ":" + kind + (id.empty() ? "" : ":" + id);
}

void DirectoryWorker::report_reachable(bool reachable, std::string problem) {
    // Only a change is reported, so a long outage gives one report with the first problem, not one
    // for each beat.
    if (ever_reported_ && reachable == last_reachable_) return;
    ever_reported_ = true;
    last_reachable_ = reachable;
    std::lock_guard lock(mutex_);
    report_.reachable = reachable;
    report_.problem = std::move(problem);
    if (!reachable) report_.view = DirectoryView{};  // alone: nobody else is known
    report_new_ = true;
}

void DirectoryWorker::run() {
    auto next_beat = Clock::now();
    auto next_connect = Clock::now();
    std::uint64_t served = 0;
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait_until(lock, next_beat, [&] {
            return stop_ || pending_rooms_.has_value() || requested_ticket_ > served;
        });
        // Tested before the pending rooms are taken: a list handed over just before the stop is
        // not written.
        if (stop_) break;
        const bool new_rooms = pending_rooms_.has_value();
        if (new_rooms) rooms_ = std::move(*std::exchange(pending_rooms_, std::nullopt));
        // Noted before the lock is released. If 7 is taken here and 8 arrives during the read,
        // `served` becomes 7 and the wait ends at once for another round, since that read may have
        // begun before request 8.
        const std::uint64_t ticket = requested_ticket_;
        lock.unlock();

        std::string problem;
        bool ok = link_.connected();
        if (!ok && Clock::now() >= next_connect) {
            ok = link_.connect(settings_.redis, settings_.io_timeout, problem);
            // A new connection may reach a Redis that lost its data, so the rooms are written
            // again and every other server's list is fetched afresh.
            rooms_written_ = false;
            known_.clear();
            // A failed attempt waits a beat; no faster than that, however often asked.
            if (!ok) next_connect = Clock::now() + seconds(settings_.beat_interval);
        }
        if (ok) ok = beat(new_rooms || !rooms_written_, problem) && read_others(problem);
        // Not connected and no attempt due yet leaves `problem` empty: nothing was learnt, so the
        // last report stands.
        if (ok || !problem.empty()) report_reachable(ok, problem);
        // Any round refreshes the expiries, an early one too, so the interval counts from its end.
        next_beat = Clock::now() + seconds(settings_.beat_interval);

        lock.lock();
        // A request made while Redis is away is answered too: by the directory as it is (empty).
        served = std::max(served, ticket);
        if (report_.served_ticket != served) {
            report_.served_ticket = served;
            report_new_ = true;
        }
    }
    lock.unlock();
    // Errors are ignored here because the entry and the rooms expire by themselves if this is not
    // carried out.
    if (link_.connected()) {
        const std::vector<RedisCommand> bye = {
            {"SREM", key("servers", ""), settings_.server_id},
            {"DEL", key("server", settings_.server_id), key("rooms", settings_.server_id)}};
        std::string ignored;
        link_.run(bye, replies_, ignored);
    }
}

bool DirectoryWorker::beat(bool write_rooms, std::string& problem) {
    const std::string server_key = key("server", settings_.server_id);
    const std::string rooms_key = key("rooms", settings_.server_id);
    const std::string expiry = millis(settings_.expiry);
    // Other servers keep their copy of the list while this number stands, so each write of the
    // rooms needs a new one.
    if (write_rooms) ++version_;
    commands_.clear();
    commands_.push_back(
        {"HSET", server_key, "addr", settings_.address, "ver", std::to_string(version_)});
    commands_.push_back({"PEXPIRE", server_key, expiry});
    if (write_rooms) {
        commands_.push_back(
            {"SET", rooms_key, std::string(rooms_.begin(), rooms_.end()), "PX", expiry});
    } else {
        commands_.push_back({"PEXPIRE", rooms_key, expiry});
    }
    commands_.push_back({"SADD", key("servers", ""), settings_.server_id});
    if (!link_.run(commands_, replies_, problem)) return false;
    for (const RedisReply& r : replies_) {
        if (is_error(r)) {
            problem = r.text;
            return false;
        }
    }
    rooms_written_ = true;
    // Redis lost the rooms (a restart, a flush): write them again at the next beat.
    if (!write_rooms && replies_[2].integer == 0) rooms_written_ = false;
    return true;
}

bool DirectoryWorker::read_others(std::string& problem) {
    commands_.assign(1, {"SMEMBERS", key("servers", "")});
    if (!link_.run(commands_, replies_, problem)) return false;
    if (replies_[0].type != RedisReply::Type::Array) {
        problem = is_error(replies_[0]) ? replies_[0].text : "the server set is not a set";
        return false;
    }
    std::vector<std::string> ids;
    for (RedisReply& r : replies_[0].elements) {
        if (r.text != settings_.server_id && ids.size() < kMaxServers)
            ids.push_back(std::move(r.text));
    }
    std::sort(ids.begin(), ids.end());

    commands_.clear();
    for (const std::string& id : ids)
        commands_.push_back({"HMGET", key("server", id), "addr", "ver"});
    // With no other server the batch is empty and run() succeeds with no replies.
    if (!link_.run(commands_, replies_, problem)) return false;
    // An error reply can end a round while the link stays up and `known_` stays filled, yet the
    // loop was given an empty view. The first good read therefore sends the view even if nothing
    // differs.
    bool changed = !ever_reported_ || !last_reachable_;
    std::vector<std::string> fetch;
    std::vector<RedisCommand> forget;
    std::map<std::string, RemoteServer> alive;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const RedisReply& r = replies_[i];
        const bool present = r.type == RedisReply::Type::Array && r.elements.size() == 2 &&
                             r.elements[0].type == RedisReply::Type::Text;
        const auto where = present ? parse_host_port(r.elements[0].text, "") : std::nullopt;
        if (!where || where->host.empty() || where->port == 0) {
            // Its entry expired: it stopped beating (or never wrote a usable address).
            if (!present) forget.push_back({"SREM", key("servers", ""), ids[i]});
            continue;
        }
        if (r.elements[0].text == settings_.address) {
            // This server's own address under another id: a run of it that ended without
            // leaving (a crash, a quick restart). Its rooms are gone; clients must never be
            // sent here for them.
            forget.push_back({"SREM", key("servers", ""), ids[i]});
            forget.push_back({"DEL", key("server", ids[i]), key("rooms", ids[i])});
            continue;
        }
        RemoteServer s;
        s.id = ids[i];
        s.host = where->host;
        s.port = where->port;
        s.version = number(r.elements[1]);
        const auto old = known_.find(s.id);
        if (old != known_.end() && old->second.version == s.version && old->second.host == s.host &&
            old->second.port == s.port) {
            // The same pointer is passed on, not an equal copy: RoomDirectory::apply compares list
            // pointers to recognise an unchanged server.
            s.rooms = old->second.rooms;
        } else {
            fetch.push_back(s.id);
            changed = true;
        }
        alive.emplace(s.id, std::move(s));
    }
    // A new id is always in `fetch`, so with nothing fetched and equal sizes the two sets of
    // servers are the same; a smaller size means one left.
    if (alive.size() != known_.size()) changed = true;

    commands_.clear();
    for (const std::string& id : fetch) commands_.push_back({"GET", key("rooms", id)});
    // The GETs stay in front so that reply i belongs to `fetch[i]`; the replies to the clean-up
    // after them are not looked at.
    commands_.insert(commands_.end(), forget.begin(), forget.end());
    if (!commands_.empty() && !link_.run(commands_, replies_, problem)) return false;
    for (std::size_t i = 0; i < fetch.size(); ++i) {
        auto rooms = std::make_shared<std::vector<net::protocol::RoomListEntry>>();
        const RedisReply& r = replies_[i];
        // A list that is missing, too large or undecodable counts as no rooms, and that empty list
        // is kept like any other until the version or address changes or the link reconnects.
        if (r.type == RedisReply::Type::Text && r.text.size() <= kMaxRoomsBytes) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(r.text.data());
            auto message = net::protocol::decode_server({bytes, r.text.size()});
            if (auto* list =
                    message ? std::get_if<net::protocol::event::RoomList>(&*message) : nullptr) {
                *rooms = std::move(list->rooms);
            }
        }
        alive[fetch[i]].rooms = std::move(rooms);
    }
    // Replaced only after every batch went through, so a failed read leaves the last complete one
    // to compare with.
    known_ = std::move(alive);
    if (!changed) return true;
    DirectoryView view;
    view.servers.reserve(known_.size());
    // The map gives the servers in id order, which is the order RoomDirectory::apply adds their
    // rooms in.
    for (const auto& [id, s] : known_) view.servers.push_back(s);
    // This comes before run() reports Redis reachable, so a take() between the two can return a
    // view with `reachable` unset.
    std::lock_guard lock(mutex_);
    report_.view = std::move(view);
    report_new_ = true;
    return true;
}

}  // namespace manja::server::cluster
