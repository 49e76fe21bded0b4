#pragma once
// The rooms-and-relay service without its network: sessions, the lobby, rooms, properties,
// remote calls, network-created objects, object state and scene loading. It is told of
// connections, messages and the passing of time, and answers through a Transport. Every
// event it sends names its sender from the session the request came in on.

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
#include "server/room_state.hpp"
#include "server/server_clock.hpp"
#include "server/server_config.hpp"
#include "server/transport.hpp"

namespace manja::server {

struct ServiceStats {
    std::size_t sessions = 0;
    std::size_t rooms = 0;
    std::uint64_t messages_in = 0;
    std::uint64_t messages_relayed = 0;
    std::uint64_t malformed = 0;
    std::uint64_t limited = 0;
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
    // Timeouts and the lobby's room-list pushes; called often.
    void tick();
    // Tells every session that the server is going away.
    void shutdown();

    ServiceStats stats() const;
    const ServerConfig& config() const { return config_; }

  private:
    using Bytes = net::protocol::Bytes;

    // Sending
    template <class Event>
    void send(Session& to, const Event& event);
    template <class Event>
    void send_room(RoomState& room, const Event& event, SessionId except = 0);
    void send_encoded_room(RoomState& room, std::uint8_t channel, SessionId except);
    void error(Session& s, net::ErrorCode code, std::string message);
    void refuse(Session& s, net::protocol::RefuseReason reason, std::string message);
    void malformed(Session& s, const std::string& why);

    // What is wrong with a request, if anything, in words for the client.
    struct Problem {
        net::ErrorCode code;
        std::string message;
    };
    std::optional<Problem> name_problem(std::string_view what, const std::string& name) const;
    std::optional<Problem> value_problem(const net::NetValue& value, std::string_view where) const;
    std::optional<Problem> properties_problem(const net::PropertySet& changes,
                                              const net::PropertySet* held) const;
    // Sends the problem as an error event; true when there was one.
    bool refused(Session& s, const std::optional<Problem>& problem);
    bool in_room(Session& s, std::string_view request);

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
    void handle(Session& s, net::protocol::request::Rpc& m);
    void handle(Session& s, net::protocol::request::Instantiate& m);
    void handle(Session& s, net::protocol::request::Destroy& m);
    void handle(Session& s, net::protocol::request::DestroyAll& m);
    void handle(Session& s, net::protocol::request::LoadLevel& m);
    void handle(Session& s, net::protocol::request::ObjectStates& m);

    // Rooms
    bool can_enter(Session& s, net::protocol::RoomOp op);
    void op_failed(Session& s, net::protocol::RoomOp op, net::ErrorCode code, std::string text);
    void enter(Session& s, RoomState& room, net::PropertySet props, bool created);
    void leave(Session& s, bool tell_leaver);
    void remove_room(RoomState& room);
    // Tells everyone but `except`.
    void destroy_object(RoomState& room, int root_view, SessionId except);
    void mark_dirty(RoomState& room);
    net::protocol::RoomListEntry list_entry(const RoomState& room, bool removed) const;
    void push_room_list();
    void leave_lobby(Session& s);

    Session* session(SessionId id);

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
    Bytes out_;  // the message being sent, reused
    std::vector<SessionId> recipients_;
    ServiceStats stats_;
};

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
