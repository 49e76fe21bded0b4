// The service as one of several servers: its rooms go to the directory, the others' rooms
// come into its lobby, and a join for a room held elsewhere is sent there.

#include <algorithm>
#include <random>

#include "platform/core/log.hpp"
#include "server/cluster/cluster_state.hpp"
#include "server/log_text.hpp"
#include "server/service.hpp"

namespace manja::server {

using net::ErrorCode;
using namespace net::protocol;

namespace cluster {

// Builds 16 hex digits from two 32-bit draws, taking the lowest four bits first: a word of 0x1f
// starts "f1" and goes on with six zeros.
std::string new_server_id() {
    std::random_device rd;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 2; ++i) {
        std::uint32_t word = rd();
        for (int k = 0; k < 8; ++k, word >>= 4) out += kHex[word & 15];
    }
    return out;
}

}  // namespace cluster

// Turns sharing on once the port is known, so that a public address without a port can fall back
// on the port really bound. Without a Redis URL `cluster_` stays null, which the other cluster
// methods take as serving alone; a second call keeps the running worker.
void Service::listening_on(std::uint16_t port) {
    if (config_.redis_url.empty() || (cluster_ && cluster_->worker)) return;
    std::string why;
    const auto url = cluster::parse_redis_url(config_.redis_url, why);
    const auto public_address = config_.public_address.empty()
                                    ? std::optional<HostPort>(HostPort{config_.bind, 0})
                                    : parse_public_address(config_.public_address);
    if (!url || !public_address) return;  // the config was checked before the server started
    cluster_ = std::make_unique<cluster::ClusterState>();
    cluster::ClusterState& c = *cluster_;
    const std::uint16_t public_port = public_address->port ? public_address->port : port;
    // An IPv6 host has colons of its own, so it is bracketed to keep the port apart: "::1" with
    // port 7000 becomes "[::1]:7000".
    const bool v6 = public_address->host.find(':') != std::string::npos;
    c.settings.redis = *url;
    c.settings.key_prefix = "manja:" + config_.app_id;
    c.settings.server_id = cluster::new_server_id();
    c.settings.address = (v6 ? "[" + public_address->host + "]" : public_address->host) + ":" +
                         std::to_string(public_port);
    c.settings.expiry = config_.cluster_timeout;
    c.settings.beat_interval = config_.cluster_timeout / cluster::kBeatsPerTimeout;
    // One Redis operation may take no longer than a beat, and never over a second: beats 3 s apart
    // give 1 s, beats 0.4 s apart give 0.4 s.
    c.settings.io_timeout = std::min(1.0, c.settings.beat_interval);
    log::info("room directory: server " + c.settings.server_id + " at " + c.settings.address +
              ", sharing rooms through Redis at " + url->safe_text());
    c.worker = std::make_unique<cluster::DirectoryWorker>(c.settings);
}

// Only raises a flag: `cluster_tick` sends the whole list later, so many changes within one
// publish interval cost one publish.
void Service::cluster_note_change() {
    if (cluster_) cluster_->local_changed = true;
}

bool Service::cluster_holds(const std::string& name) const {
    return cluster_ && cluster_->directory.find(name) != nullptr;
}

// Skips a name that is also held here, so a caller listing its local rooms beside these shows no
// name twice.
void Service::cluster_list(std::vector<RoomListEntry>& out) const {
    if (!cluster_) return;
    cluster_->directory.for_each_listed([&](const RoomListEntry& e) {
        if (!rooms_.contains(e.name)) out.push_back(e);
    });
}

// Publishes the local rooms when due, then takes in what the worker has read. Parked joins are
// looked at on both ways out, since their waits and deadlines run on even when there is no new
// report.
void Service::cluster_tick(double now) {
    if (!cluster_ || !cluster_->worker) return;
    cluster::ClusterState& c = *cluster_;
    if (c.local_changed && now - c.last_publish >= cluster::kPublishInterval) {
        // Every room, hidden ones too: a private room is joined by its code from anywhere.
        event::RoomList list;
        list.rooms.reserve(rooms_.size());
        for (const auto& [age, room] : rooms_by_age_)
            list.rooms.push_back(list_entry(*room, false));
        Bytes bytes;
        encode(list, bytes);
        c.worker->publish(std::move(bytes));
        c.local_changed = false;
        c.last_publish = now;
    }
    if (!c.worker->take(c.report)) {
        if (!c.parked.empty()) cluster_answer_parked(now);
        return;
    }
    const std::string where = c.settings.redis.safe_text();
    // `heard` lets the first report through even when it matches the initial `reachable`; after
    // that only a change is logged.
    if (c.report.reachable && (!c.heard || *c.report.reachable != c.reachable)) {
        c.heard = true;
        c.reachable = *c.report.reachable;
        if (c.reachable) {
            log::info("room directory: Redis at " + where + " answers; rooms are shared");
            // Has the full list published again, as changes made during the outage may not have
            // reached Redis.
            c.local_changed = true;
        } else {
            log::warning("room directory: Redis at " + where + " does not answer (" +
                         log_escaped(c.report.problem) + "); serving alone until it is back");
        }
    }
    if (c.report.view) {
        // `apply` appends, so the last report's changes must go first or the lobby would get them
        // again.
        c.changes.clear();
        c.directory.apply(*c.report.view, c.changes);
        // A local room of the same name is the one this lobby lists.
        std::erase_if(c.changes, [&](const RoomListEntry& e) { return rooms_.contains(e.name); });
        if (!c.changes.empty()) send_lobby_pages(c.changes);
    }
    // Set only after the view is applied: a parked join whose ticket is served is then judged by a
    // directory that already holds that read.
    c.served = c.report.served_ticket;
    if (!c.parked.empty()) cluster_answer_parked(now);
}

// `room` points into the directory's lists, so it must be used before the next view is applied.
void Service::cluster_redirect(Session& s, RoomOp op, const cluster::RemoteRoom& room) {
    const cluster::RemoteServer& where = *room.server;
    if (s.protocol_version < 2) {
        // Clients of version 1 know no redirect.
        return op_failed(s, op, ErrorCode::RoomNotFound,
                         "room \"" + room.entry->name +
                             "\" is on another server of this service, which this version of "
                             "the game cannot follow; update the game to join it");
    }
    log::info("player " + log_quoted(s.nick_name) + " sent to " + log_escaped(where.host) + ":" +
              std::to_string(where.port) + " for room " + log_quoted(room.entry->name));
    ++stats_.redirects;
    send(s, event::Redirect{op, room.entry->name, where.host, where.port});
}

// True means the join is dealt with here: redirected, parked or refused. On false `m` is untouched
// and the caller goes on with it; once parked, its player properties have been moved out.
bool Service::cluster_join_elsewhere(Session& s, request::JoinRoom& m) {
    // While `cluster_answer_parked` replays a join this returns false, or the same join would be
    // parked again without end.
    if (!cluster_ || cluster_->resolving) return false;
    cluster::ClusterState& c = *cluster_;
    if (const cluster::RemoteRoom* room = c.directory.find(m.name)) {
        cluster_redirect(s, RoomOp::Join, *room);
        return true;
    }
    // A room made elsewhere a moment ago may not be read yet: the join waits for a read.
    if (!c.worker || !c.reachable || c.parked.size() >= cluster::kMaxParkedJoins) return false;
    // One parked join for each session; a second is refused and the first keeps its place.
    const bool waiting =
        std::any_of(c.parked.begin(), c.parked.end(),
                    [&](const cluster::ParkedJoin& p) { return p.session == s.id; });
    if (waiting) {
        op_failed(s, RoomOp::Join, ErrorCode::InvalidRequest, "a join is already on its way");
        return true;
    }
    const double now = clock_.now_seconds();
    // Ticket 0 means no read has been asked for yet. The short delay before asking gives the other
    // server time to publish the room.
    c.parked.push_back(cluster::ParkedJoin{s.id, m.name, std::move(m.player_properties),
                                           now + cluster::kParkedJoinDelay, 0,
                                           now + cluster::kParkedJoinWait});
    return true;
}

// Moves the joins that are due out of the parked list first and answers them afterwards, so that
// `handle` never runs while the list is being walked.
void Service::cluster_answer_parked(double now) {
    cluster::ClusterState& c = *cluster_;
    // Answering may park nothing new (resolving), so the list only shrinks here.
    std::vector<cluster::ParkedJoin> ready;
    std::erase_if(c.parked, [&](cluster::ParkedJoin& p) {
        if (p.ticket == 0 && now >= p.ask_at) {
            p.ticket = ++c.ticket;
            c.worker->request_read(p.ticket);
        }
        // Tickets rise, so a read that served ticket 9 also answers 7; one asked for just now
        // waits for a later report.
        const bool answered = p.ticket != 0 && p.ticket <= c.served;
        const bool found = answered && c.directory.find(p.name);
        // Asks again only if the retry comes before the deadline: with 0.5 s between tries and 0.4
        // s left, the join is answered now.
        if (answered && !found && now + cluster::kParkedJoinRetry < p.deadline && c.reachable) {
            p.ticket = 0;
            p.ask_at = now + cluster::kParkedJoinRetry;
            return false;
        }
        // Past the deadline, or with Redis gone, the join is answered from what is known.
        if (!answered && now < p.deadline && c.reachable) return false;
        ready.push_back(std::move(p));
        return true;
    });
    c.resolving = true;
    for (cluster::ParkedJoin& p : ready) {
        Session* s = session(p.session);
        // The player may have left or entered another room while waiting; the old join is then
        // dropped without a reply.
        if (!s || s->closing || s->room) continue;
        if (const cluster::RemoteRoom* room = c.directory.find(p.name)) {
            cluster_redirect(*s, RoomOp::Join, *room);
            continue;
        }
        // Goes through the ordinary join once more, which may find a room made here meanwhile and
        // otherwise gives the usual answer.
        request::JoinRoom again{std::move(p.name), std::move(p.player_properties)};
        handle(*s, again);
    }
    c.resolving = false;
}

// Version 1 clients are turned down here, before `cluster_redirect` would fail their request, so
// the caller can still serve them itself.
bool Service::cluster_random_elsewhere(Session& s) {
    if (!cluster_ || s.protocol_version < 2) return false;
    const cluster::RemoteRoom* room = cluster_->directory.random_room();
    if (!room) return false;
    cluster_redirect(s, RoomOp::JoinRandom, *room);
    return true;
}

}  // namespace manja::server
