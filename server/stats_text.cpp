/*
 * Turns one snapshot of the service's figures, plus the memory limit, into the text a Prometheus
 * scrape reads. prometheus_text appends to a single string through Writer, with the HELP and TYPE
 * lines of a metric ahead of its samples. Single figures go through metric(), while the peers per
 * host and the refusals open a family once and then add labelled samples. Nothing is kept between
 * calls.
 */
#include "server/stats_text.hpp"

#include <cstdio>
#include <string_view>

#include "platform/net/net_client.hpp"
#include "platform/net/protocol/codec.hpp"

namespace manja::server {
namespace {

class Writer {
  public:
    // The string is held by reference and must outlive the writer.
    explicit Writer(std::string& out) : out_(out) {}

    // Call this once per metric name and before its samples: the format wants the samples of a
    // name in one group under these two lines. The help text is not escaped, so it must hold no
    // backslash or line break.
    void family(std::string_view name, std::string_view type, std::string_view help) {
        out_ += "# HELP ";
        out_ += name;
        out_ += ' ';
        out_ += help;
        out_ += "\n# TYPE ";
        out_ += name;
        out_ += ' ';
        out_ += type;
        out_ += '\n';
    }
    // `labels` is written as it stands: `stage="request",reason="RoomFull"`.
    void sample(std::string_view name, std::string_view labels, double value) {
        out_ += name;
        if (!labels.empty()) {
            out_ += '{';
            out_ += labels;
            out_ += '}';
        }
        char number[32];
        // 17 significant digits bring a double back exactly, while whole numbers stay short: 3
        // gives "3" and 0.1 gives "0.10000000000000001". The longest number, with sign, point and
        // three-digit exponent, takes 24 characters, so with space, newline and terminator 27 of
        // the 32 bytes are used.
        std::snprintf(number, sizeof number, " %.17g\n", value);
        out_ += number;
    }
    void metric(std::string_view name, std::string_view type, std::string_view help, double value) {
        family(name, type, help);
        sample(name, {}, value);
    }
    // Adds one sample to a family that is already open, so it writes no HELP or TYPE. The stage
    // and reason are not escaped and must hold no quote, backslash or line break.
    void refusal(std::string_view stage, std::string_view reason, double value) {
        std::string labels = "stage=\"";
        labels += stage;
        labels += "\",reason=\"";
        labels += reason;
        labels += '"';
        sample("manja_refusals_total", labels, value);
    }

  private:
    std::string& out_;
};

// The codes reported under the stage "request". Each is also an index into request_errors, so a
// new code needs an entry here to show up and a slot there.
constexpr net::ErrorCode kErrorCodes[] = {
    net::ErrorCode::InvalidRequest, net::ErrorCode::RoomNotFound, net::ErrorCode::NoRoomAvailable,
    net::ErrorCode::RoomFull,       net::ErrorCode::RoomClosed,   net::ErrorCode::RoomNameTaken,
    net::ErrorCode::LimitExceeded,  net::ErrorCode::NotAllowed,   net::ErrorCode::ServerError,
};

}  // namespace

std::string prometheus_text(const ServiceStats& s, const Limits& limits) {
    std::string out;
    out.reserve(4096);
    Writer w(out);
    w.metric("manja_players", "gauge", "Connections held, greeted or not.",
             static_cast<double>(s.sessions));
    w.metric("manja_rooms", "gauge", "Rooms that exist.", static_cast<double>(s.rooms));
    w.metric("manja_messages_received_total", "counter", "Messages received from clients.",
             static_cast<double>(s.messages_in));
    w.metric("manja_messages_relayed_total", "counter",
             "Messages sent on to other clients, one per receiver.",
             static_cast<double>(s.messages_relayed));
    w.metric("manja_messages_received_per_second", "gauge",
             "Messages received a second, over the last second.", s.messages_in_per_second);
    w.metric("manja_messages_relayed_per_second", "gauge",
             "Messages relayed a second, over the last second.", s.messages_relayed_per_second);
    w.metric("manja_queued_bytes", "gauge", "Bytes sent to clients and not yet acknowledged.",
             static_cast<double>(s.queued_bytes));
    w.metric("manja_buffered_call_bytes", "gauge", "Bytes of buffered remote calls of all rooms.",
             static_cast<double>(s.buffered_bytes));
    w.metric("manja_room_state_bytes", "gauge", "Bytes of players and properties of all rooms.",
             static_cast<double>(s.room_state_bytes));
    w.metric("manja_memory_budget_bytes", "gauge",
             "What calls, rooms and queues may hold together.",
             static_cast<double>(limits.memory_budget_bytes));
    w.metric("manja_overloaded", "gauge",
             "1 while the server sheds load (no new rooms, only the newest object states).",
             s.shedding ? 1 : 0);
    w.metric("manja_clients_kicked_total", "counter", "Clients sent away for what they did.",
             static_cast<double>(s.kicked));
    // Without a cluster these names are left out altogether; a 0 for Redis would read as an
    // outage.
    if (s.clustered) {
        w.metric("manja_cluster_redis_up", "gauge",
                 "1 while the Redis shared by the servers answers; 0 while this one serves alone.",
                 s.redis_up ? 1 : 0);
        w.metric("manja_cluster_servers", "gauge", "Other servers in the room directory.",
                 static_cast<double>(s.cluster_servers));
        w.metric("manja_cluster_rooms", "gauge", "Rooms of the other servers.",
                 static_cast<double>(s.cluster_rooms));
        w.metric("manja_cluster_redirects_total", "counter",
                 "Clients sent to the server that holds their room.",
                 static_cast<double>(s.redirects));
    }

    w.family("manja_host_peers", "gauge", "Connected peers of each ENet host.");
    // The label is the position in peers_per_host: {5, 2} gives host="0" with 5 and host="1" with
    // 2. An empty list leaves the family without samples.
    for (std::size_t i = 0; i < s.peers_per_host.size(); ++i) {
        w.sample("manja_host_peers", "host=\"" + std::to_string(i) + "\"",
                 static_cast<double>(s.peers_per_host[i]));
    }

    w.family("manja_refusals_total", "counter",
             "What the server refused: handshakes, connections, messages and requests, by "
             "reason.");
    w.refusal("handshake", "attempt_rate", static_cast<double>(s.handshakes_dropped));
    w.refusal("handshake", "timed_out", static_cast<double>(s.handshakes_timed_out));
    w.refusal("handshake", "evicted", static_cast<double>(s.handshakes_evicted));
    // Starts at 1, so value 0 gets no sample, and includes kLastRefuseReason. The number r picks
    // both the name and the counter, so refused_connections must have a slot for the last reason.
    for (auto r = std::size_t{1}; r <= static_cast<std::size_t>(net::protocol::kLastRefuseReason);
         ++r) {
        const auto reason = static_cast<net::protocol::RefuseReason>(r);
        // Skipping this reason does not shift the others, since each keeps its own index.
        if (reason == net::protocol::RefuseReason::ShuttingDown) continue;
        w.refusal("connection", net::protocol::refuse_reason_name(reason),
                  static_cast<double>(s.refused_connections[r]));
    }
    w.refusal("connection", "Overloaded", static_cast<double>(s.overloaded));
    w.refusal("message", "rate_limit", static_cast<double>(s.limited));
    w.refusal("message", "malformed", static_cast<double>(s.malformed));
    w.refusal("message", "state_superseded", static_cast<double>(s.shed_states));
    w.refusal("message", "state_to_slow_client", static_cast<double>(s.shed_states_to_slow));
    for (net::ErrorCode code : kErrorCodes) {
        w.refusal("request", net::error_name(code),
                  static_cast<double>(s.request_errors[static_cast<std::size_t>(code)]));
    }
    w.refusal("request", "join_throttled", static_cast<double>(s.join_throttled));
    w.refusal("request", "busy", static_cast<double>(s.shed_rooms));
    return out;
}

}  // namespace manja::server
