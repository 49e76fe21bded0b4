#pragma once
// The rooms-and-relay service without its network: sessions, the lobby, rooms, properties,
// remote calls, network-created objects, object state and scene loading. It is told of
// connections, messages and the passing of time, and answers through a Transport. Every
// event it sends names its sender from the session the request came in on.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/net/protocol/codec.hpp"
#include "platform/net/protocol/messages.hpp"
#include "platform/net/protocol/relay_reader.hpp"
#include "server/join_guard.hpp"
#include "server/match_result.hpp"
#include "server/room_state.hpp"
#include "server/server_clock.hpp"
#include "server/server_config.hpp"
#include "server/transport.hpp"

namespace manja::server {

namespace cluster {
struct ClusterState;
struct RemoteRoom;
}  // namespace cluster

struct ServiceStats {
    std::size_t sessions = 0;
    std::size_t rooms = 0;
    std::uint64_t messages_in = 0;
    std::uint64_t messages_relayed = 0;
    std::uint64_t malformed = 0;
    std::uint64_t limited = 0;
    std::uint64_t refused_writes = 0;  // writes and calls the sender had no right to
    std::uint64_t kicked = 0;          // sessions sent away for what they did
    std::size_t buffered_bytes = 0;    // buffered calls of every room
    std::size_t room_state_bytes = 0;  // properties and players of every room
    std::size_t queued_bytes = 0;      // waiting for clients
    // Handshakes below the service, filled in by the network: dropped (an address over its
    // attempt rate, no slot), timed out half-open, and half-open ones that made way for newer.
    std::uint64_t handshakes_dropped = 0;
    std::uint64_t handshakes_timed_out = 0;
    std::uint64_t handshakes_evicted = 0;
    std::uint64_t overloaded = 0;      // clients sent away for falling behind
    std::uint64_t join_throttled = 0;  // joins and creations by name held back
    // Shedding load: whether it is on, rooms refused for it, object states dropped for a
    // newer one of the same sender, and states not sent to a client far behind.
    bool shedding = false;
    std::uint64_t shed_rooms = 0;
    std::uint64_t shed_states = 0;
    std::uint64_t shed_states_to_slow = 0;
    // Connections turned away, by the reason's number, and requests answered with an error
    // or a failed operation, by the error's number.
    std::array<std::uint64_t, 16> refused_connections{};
    std::array<std::uint64_t, 32> request_errors{};
    // Over the last second or so, filled in by the network.
    double messages_in_per_second = 0;
    double messages_relayed_per_second = 0;
    std::vector<std::size_t> peers_per_host;  // connected peers of each ENet host
    // Several servers as one (--redis): whether Redis answers, the other servers and their
    // rooms as last read, and clients sent to another server for their room.
    bool clustered = false;
    bool redis_up = false;
    std::size_t cluster_servers = 0;
    std::size_t cluster_rooms = 0;
    std::uint64_t redirects = 0;
};

class Service {
  public:
    Service(const ServerConfig& config, Transport& transport, const ServerClock& clock);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    void on_connect(SessionId id, std::string address);
    void on_disconnect(SessionId id);
    void on_message(SessionId id, std::uint8_t channel, std::span<const std::uint8_t> bytes);
    // The network found `queued` bytes waiting for the session, past what it may hold, and
    // has dropped them; the session is gone when this returns.
    void on_overloaded(SessionId id, std::size_t queued);
    // Timeouts and the lobby's room-list pushes; called often.
    void tick();
    // Tells every session that the server is going away.
    void shutdown();
    // While the server falls behind, new rooms are refused and each sender's object states
    // wait for flush_held_states(), the newer replacing the older.
    void set_overloaded(bool overloaded);
    void flush_held_states();

    ServiceStats stats() const;
    const ServerConfig& config() const { return config_; }
    // Where the results of this server's rooms go when a room ends (the tournaments).
    void set_result_sink(ResultSink sink) { result_sink_ = std::move(sink); }
    // The network listens on `port`: with --redis, the server joins the directory now.
    void listening_on(std::uint16_t port);

  private:
    using Bytes = net::protocol::Bytes;

    // Sending
    template <class Event>
    void send(Session& to, const Event& event);
    template <class Event>
    void send_room(RoomState& room, const Event& event, SessionId except = 0);
    // Late joiners still receiving the buffer are skipped when `skip_replaying`: the call
    // reaches them in its place in the buffer.
    void send_encoded_room(RoomState& room, std::uint8_t channel, SessionId except,
                           bool skip_replaying = false);
    void error(Session& s, net::ErrorCode code, std::string message);
    void count_error(net::ErrorCode code);
    void refuse(Session& s, net::protocol::RefuseReason reason, std::string message);
    void malformed(Session& s, const std::string& why);

    // What is wrong with a request, if anything, in words for the client.
    struct Problem {
        net::ErrorCode code;
        std::string message;
    };
    std::optional<Problem> name_problem(std::string_view what, std::string_view name) const;
    std::optional<Problem> value_problem(const net::NetValue& value, std::string_view where) const;
    std::optional<Problem> properties_problem(const net::PropertySet& changes,
                                              const net::PropertySet* held) const;
    // Sends the problem as an error event; true when there was one.
    bool refused(Session& s, const std::optional<Problem>& problem);
    bool in_room(Session& s, std::string_view request);
    // Refuses a request that only the room's master client may make.
    bool refused_unless_master(Session& s, std::string_view what);
    // Memory: what the service and the network hold for clients, against the budget.
    std::size_t memory_in_use() const;
    std::optional<Problem> budget_problem(std::size_t more, std::string_view what) const;
    // Whether the room's state may grow by `more` bytes (a join, a write).
    std::optional<Problem> room_growth_problem(const RoomState& room, std::size_t more) const;
    std::optional<Problem> lobby_entry_problem(const net::PropertySet& held,
                                               const net::PropertySet& changes,
                                               const std::vector<std::string>& keys) const;
    void update_state_bytes(RoomState& room);
    // Why a write may not be made, if it may not: rights first, then limits.
    std::optional<Problem> player_write_problem(const Session& s, const RoomState& room,
                                                const Member& target,
                                                const net::PropertySet& changes);
    std::optional<Problem> room_write_problem(const Session& s, const RoomState& room,
                                              const net::PropertySet& changes);
    void forget_cooldowns(double now);
    void hold_states(Session& s, const std::vector<net::protocol::ObjectState>& states);

    void handle(Session& s, net::protocol::request::Hello& m);
    void handle(Session& s, net::protocol::request::Ping& m);
    void handle(Session& s, net::protocol::request::SetNickName& m);
    void handle(Session& s, net::protocol::request::JoinLobby& m);
    void handle(Session& s, net::protocol::request::LeaveLobby& m);
    void handle(Session& s, net::protocol::request::CreateRoom& m);
    void handle(Session& s, net::protocol::request::JoinRoom& m);
    void handle(Session& s, net::protocol::request::JoinRandom& m);
    void handle(Session& s, net::protocol::request::LeaveRoom& m);
    void handle(Session& s, net::protocol::request::SetPlayerProps& m);
    void handle(Session& s, net::protocol::request::SetRoomProps& m);
    void handle(Session& s, net::protocol::request::SetRoomFlags& m);
    void handle(Session& s, net::protocol::request::Instantiate& m);
    void handle(Session& s, net::protocol::request::Destroy& m);
    void handle(Session& s, net::protocol::request::DestroyAll& m);
    void handle(Session& s, net::protocol::request::LoadLevel& m);
    // Remote calls and object states are read in place and relayed as they came, with no
    // allocation once the buffers have grown.
    void relay_call(Session& s, std::span<const std::uint8_t> bytes);
    void relay_states(Session& s, std::span<const std::uint8_t> bytes);

    // Rooms
    bool can_enter(Session& s, net::protocol::RoomOp op);
    // Joins and creations by name from an address that failed too many joins are refused,
    // so private rooms cannot be found by trying every code.
    bool naming_refused(Session& s, net::protocol::RoomOp op);
    void naming_failed(Session& s);
    void op_failed(Session& s, net::protocol::RoomOp op, net::ErrorCode code, std::string text);
    void enter(Session& s, RoomState& room, net::PropertySet props, bool created);
    void leave(Session& s, bool tell_leaver);
    void remove_room(RoomState& room);
    // Buffered calls: kept, dropped, and streamed to a late joiner as its queue allows.
    void keep_call(RoomState& room, int sender, int view_id);
    template <class Pred>
    void drop_buffered_if(RoomState& room, Pred pred);
    void pump_replay(Session& s);
    void stop_replay(Session& s);
    // Tells everyone but `except`.
    void destroy_object(RoomState& room, int root_view, SessionId except);
    void mark_dirty(RoomState& room);
    net::protocol::RoomListEntry list_entry(const RoomState& room, bool removed) const;
    void push_room_list();
    void leave_lobby(Session& s);

    Session* session(SessionId id);
    // Sends room-list changes to everyone in the lobby, a page at a time.
    void send_lobby_pages(std::vector<net::protocol::RoomListEntry>& changes);

    // Several servers as one (server/cluster/service_cluster.cpp); each does nothing alone.
    void cluster_tick(double now);
    void cluster_note_change();
    // Another server holds a room of that name.
    bool cluster_holds(const std::string& name) const;
    // A join by name that found no room here: true when it was sent on, or waits for a
    // fresh read of the directory.
    bool cluster_join_elsewhere(Session& s, net::protocol::request::JoinRoom& m);
    bool cluster_random_elsewhere(Session& s);
    void cluster_list(std::vector<net::protocol::RoomListEntry>& out) const;
    void cluster_redirect(Session& s, net::protocol::RoomOp op, const cluster::RemoteRoom& room);
    void cluster_answer_parked(double now);

    ServerConfig config_;
    Transport& transport_;
    const ServerClock& clock_;
    std::unordered_map<SessionId, Session> sessions_;
    std::unordered_map<std::string, std::unique_ptr<RoomState>> rooms_;
    std::map<std::uint64_t, RoomState*> rooms_by_age_;
    std::uint64_t next_age_ = 0;
    std::vector<SessionId> lobby_;
    std::vector<RoomState*> dirty_;
    std::vector<net::protocol::RoomListEntry> removed_;
    double last_room_list_ = 0;
    double last_hello_check_ = 0;
    Bytes out_;                                          // the message being sent, reused
    std::vector<net::protocol::StateView> states_in_;    // of the message being relayed
    std::vector<net::protocol::StateView> states_kept_;  // those of the sender's objects
    std::vector<net::protocol::ObjectState> states_held_;
    std::string why_;  // why the message being read is malformed
    std::vector<SessionId> recipients_;
    std::vector<SessionId> replaying_;
    std::size_t buffered_bytes_ = 0;
    std::size_t state_bytes_ = 0;
    // Connections by IP address, and addresses sent away with when they may return
    // (bounded: an address is forgotten once it may return).
    std::unordered_map<std::string, std::size_t> sessions_per_ip_;
    std::unordered_map<std::string, double> cooldown_until_;
    double last_cooldown_sweep_ = 0;
    JoinGuard join_guard_;
    bool overloaded_ = false;
    std::vector<SessionId> holding_states_;
    ServiceStats stats_;
    // In service_results.cpp: a member's "score" kept when it leaves or a rematch resets it,
    // and the room's results handed on when the room ends.
    void keep_result(RoomState& room, const Member& member);
    void keep_reset_results(RoomState& room, const Member& target, const net::PropertySet& changes);
    void hand_on_results(RoomState& room);
    ResultSink result_sink_;
    std::unique_ptr<cluster::ClusterState> cluster_;
};

template <class Pred>
void Service::drop_buffered_if(RoomState& room, Pred pred) {
    std::erase_if(room.buffered, [&](const BufferedCall& c) {
        if (!pred(c)) return false;
        room.buffered_bytes -= c.event.size();
        buffered_bytes_ -= c.event.size();
        return true;
    });
}

template <class Event>
void Service::send(Session& to, const Event& event) {
    net::protocol::encode(event, out_);
    transport_.send(to.id, net::protocol::kReliableChannel, out_);
}

template <class Event>
void Service::send_room(RoomState& room, const Event& event, SessionId except) {
    net::protocol::encode(event, out_);
    send_encoded_room(room, net::protocol::kReliableChannel, except);
}

}  // namespace manja::server
