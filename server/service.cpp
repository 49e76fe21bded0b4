#include "server/service.hpp"

#include <algorithm>
#include <random>

#include "platform/core/log.hpp"

namespace manja::server {

using net::ErrorCode;
using namespace net::protocol;

namespace {

std::string new_token() {
    std::random_device rd;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (int i = 0; i < 4; ++i) {
        std::uint32_t word = rd();
        for (int k = 0; k < 8; ++k, word >>= 4) out += kHex[word & 15];
    }
    return out;
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

Service::Service(const ServerConfig& config, Transport& transport, const ServerClock& clock)
    : config_(config), transport_(transport), clock_(clock) {
    if (config_.app_versions.empty()) config_.app_versions.emplace_back(kGameVersion);
    last_room_list_ = last_hello_check_ = clock_.now_seconds();
}

Service::~Service() = default;

Session* Service::session(SessionId id) {
    const auto it = sessions_.find(id);
    return it == sessions_.end() ? nullptr : &it->second;
}

ServiceStats Service::stats() const {
    ServiceStats s = stats_;
    s.sessions = sessions_.size();
    s.rooms = rooms_.size();
    return s;
}

// Sending ----------------------------------------------------------------------------------

void Service::send_encoded_room(RoomState& room, std::uint8_t channel, SessionId except) {
    recipients_.clear();
    for (SessionId id : room.sessions) {
        if (id != except) recipients_.push_back(id);
    }
    if (recipients_.empty()) return;
    stats_.messages_relayed += recipients_.size();
    transport_.send_many(recipients_, channel, out_);
}

void Service::error(Session& s, ErrorCode code, std::string message) {
    send(s, event::Error{code, std::move(message)});
}

void Service::refuse(Session& s, RefuseReason reason, std::string message) {
    log::warning("refused " + s.address + ": " + message);
    send(s, event::Refused{reason, std::move(message)});
    s.closing = true;
    transport_.close(s.id, DisconnectCode::Refused);
}

void Service::malformed(Session& s, const std::string& why) {
    ++stats_.malformed;
    ++s.malformed;
    log::warning("malformed message from " + s.address + ": " + why);
    if (s.malformed >= config_.limits.max_malformed) {
        refuse(s, RefuseReason::TooManyErrors,
               "too many malformed messages (" + std::to_string(s.malformed) + ")");
        return;
    }
    error(s, ErrorCode::InvalidRequest, "malformed message: " + why);
}

bool Service::refused(Session& s, const std::optional<Problem>& problem) {
    if (!problem) return false;
    error(s, problem->code, problem->message);
    return true;
}

// Checks -----------------------------------------------------------------------------------

std::optional<Service::Problem> Service::name_problem(std::string_view what,
                                                      const std::string& name) const {
    if (name.empty()) return Problem{ErrorCode::InvalidRequest, std::string(what) + " is empty"};
    if (name.size() > config_.limits.max_name_bytes) {
        return Problem{ErrorCode::LimitExceeded, std::string(what) + " is longer than " +
                                                     std::to_string(config_.limits.max_name_bytes) +
                                                     " bytes"};
    }
    return std::nullopt;
}

std::optional<Service::Problem> Service::value_problem(const net::NetValue& value,
                                                       std::string_view where) const {
    if (const auto* text = std::get_if<std::string>(&value)) {
        if (text->size() > config_.limits.max_text_bytes) {
            return Problem{ErrorCode::LimitExceeded,
                           "text of " + std::to_string(text->size()) + " bytes in " +
                               std::string(where) + "; the limit is " +
                               std::to_string(config_.limits.max_text_bytes)};
        }
    }
    return std::nullopt;
}

std::optional<Service::Problem> Service::properties_problem(const net::PropertySet& changes,
                                                            const net::PropertySet* held) const {
    const Limits& l = config_.limits;
    if (changes.size() > l.max_properties) {
        return Problem{ErrorCode::LimitExceeded, std::to_string(changes.size()) +
                                                     " properties in one write; the limit is " +
                                                     std::to_string(l.max_properties)};
    }
    std::size_t after = held ? held->size() : 0;
    for (const auto& [key, value] : changes) {
        if (auto p = name_problem("a property key", key)) return p;
        if (auto p = value_problem(value, "property " + key)) return p;
        if (!held || !held->contains(key)) ++after;
    }
    if (after > l.max_total_properties) {
        return Problem{ErrorCode::LimitExceeded, "the write would hold " + std::to_string(after) +
                                                     " properties; the limit is " +
                                                     std::to_string(l.max_total_properties)};
    }
    return std::nullopt;
}

bool Service::in_room(Session& s, std::string_view request) {
    if (s.room) return true;
    error(s, ErrorCode::InvalidRequest, std::string(request) + " needs a room");
    return false;
}

// Connections ------------------------------------------------------------------------------

void Service::on_connect(SessionId id, std::string address) {
    Session& s = sessions_[id];
    s.id = id;
    s.address = std::move(address);
    s.connected_at = clock_.now_seconds();
    s.rate = RateLimiter(config_.limits.message_rate, config_.limits.message_burst);
    if (sessions_.size() > config_.max_clients) {
        refuse(s, RefuseReason::ServerFull,
               "the server is full (" + std::to_string(config_.max_clients) + " players)");
    }
}

void Service::on_disconnect(SessionId id) {
    Session* s = session(id);
    if (!s) return;
    if (s->room) leave(*s, false);
    leave_lobby(*s);
    if (s->welcomed) log::info("player " + quoted(s->nick_name) + " (" + s->address + ") left");
    sessions_.erase(id);
}

void Service::on_message(SessionId id, std::uint8_t channel, std::span<const std::uint8_t> bytes) {
    (void)channel;
    Session* s = session(id);
    if (!s || s->closing) return;
    ++stats_.messages_in;
    const double now = clock_.now_seconds();
    if (!s->rate.allow(now)) {
        ++stats_.limited;
        if (now - s->last_limit_notice >= 1.0) {
            s->last_limit_notice = now;
            error(*s, ErrorCode::LimitExceeded,
                  "too many messages: the limit is " +
                      std::to_string(static_cast<int>(config_.limits.message_rate)) +
                      " a second; messages are dropped");
        }
        return;
    }
    if (bytes.size() > config_.limits.max_message_bytes) {
        error(*s, ErrorCode::LimitExceeded,
              "a message of " + std::to_string(bytes.size()) + " bytes; the limit is " +
                  std::to_string(config_.limits.max_message_bytes));
        return;
    }
    std::string why;
    auto message = decode_client(bytes, &why);
    if (!message) return malformed(*s, why);
    if (!s->welcomed && !std::holds_alternative<request::Hello>(*message)) {
        return refuse(*s, RefuseReason::BadHello, "the first message must be Hello");
    }
    std::visit([&](auto& m) { handle(*s, m); }, *message);
}

void Service::tick() {
    const double now = clock_.now_seconds();
    if (now - last_hello_check_ >= 0.25) {
        last_hello_check_ = now;
        for (auto& [id, s] : sessions_) {
            if (!s.welcomed && !s.closing && now - s.connected_at > config_.limits.hello_timeout) {
                refuse(s, RefuseReason::BadHello, "no Hello in time");
            }
        }
    }
    if (now - last_room_list_ >= config_.limits.room_list_interval) {
        last_room_list_ = now;
        push_room_list();
    }
}

void Service::shutdown() {
    for (auto& [id, s] : sessions_) {
        if (s.closing) continue;
        send(s, event::Refused{RefuseReason::ShuttingDown, "the server is shutting down"});
        s.closing = true;
        transport_.close(id, DisconnectCode::Shutdown);
    }
}

// Session requests -------------------------------------------------------------------------

void Service::handle(Session& s, request::Hello& m) {
    if (s.welcomed) return malformed(s, "a second Hello");
    if (m.protocol_version != kProtocolVersion) {
        return refuse(s, RefuseReason::ProtocolVersion,
                      "protocol version " + std::to_string(m.protocol_version) +
                          " is not served here; this server speaks version " +
                          std::to_string(kProtocolVersion));
    }
    if (m.app_id != config_.app_id) {
        return refuse(s, RefuseReason::AppId,
                      "application " + quoted(m.app_id) + " is not served here");
    }
    const auto& versions = config_.app_versions;
    if (std::find(versions.begin(), versions.end(), m.app_version) == versions.end()) {
        std::string served;
        for (const auto& v : versions) served += (served.empty() ? "" : ", ") + v;
        return refuse(s, RefuseReason::AppVersion,
                      "application version " + quoted(m.app_version) +
                          " is not served here (this server serves " + served + ")");
    }
    if (m.nick_name.size() > config_.limits.max_name_bytes) {
        return refuse(
            s, RefuseReason::BadHello,
            "nick name is longer than " + std::to_string(config_.limits.max_name_bytes) + " bytes");
    }
    s.welcomed = true;
    s.token = new_token();
    s.app_version = m.app_version;
    s.nick_name = m.nick_name;
    log::info("player " + quoted(s.nick_name) + " connected from " + s.address);
    const Limits& l = config_.limits;
    send(s,
         event::Welcome{s.token, clock_.now_us(), static_cast<std::uint32_t>(l.max_message_bytes),
                        static_cast<std::uint32_t>(l.max_params),
                        static_cast<std::uint32_t>(l.max_properties)});
}

void Service::handle(Session& s, request::Ping& m) {
    send(s, event::Pong{m.client_time_us, clock_.now_us()});
}

void Service::handle(Session& s, request::SetNickName& m) {
    if (m.nick_name.size() > config_.limits.max_name_bytes) {
        return error(
            s, ErrorCode::LimitExceeded,
            "nick name is longer than " + std::to_string(config_.limits.max_name_bytes) + " bytes");
    }
    s.nick_name = m.nick_name;
    // The room keeps the name the player entered with; the new one goes with the next join.
}

}  // namespace manja::server
