/*
 * Takes a client session from connection to removal and guards what it may send. on_connect
 * records and counts a session before it may refuse it; on_message then applies the rate and size
 * limits, insists on Hello first, relays remote calls and object states from their raw bytes and
 * hands other requests to the handle overloads. Refusing or shutting down marks a session as
 * closing and asks the transport to close it, while on_disconnect undoes the counts and erases it.
 * tick runs the timed work, and the checks return a Problem that refused turns into an answer.
 */
#include "server/service.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/core/log.hpp"
#include "server/cluster/cluster_state.hpp"
#include "server/log_text.hpp"

namespace manja::server {

using net::ErrorCode;
using namespace net::protocol;

namespace {

// Four 32-bit words from random_device give 32 hex digits, 128 bits in all. Each word is written
// from its lowest four bits up, so 0x1234abcd appears as "dcba4321".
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

// "1.2.3.4:5678" -> "1.2.3.4"; a text without a port is the address itself.
std::string ip_of(const std::string& address) {
    // The cut is at the last colon, so a bracketed IPv6 address keeps its own: "[::1]:5678" gives
    // "[::1]". The result is the key for both the per-address counts and the cooldowns.
    const auto colon = address.rfind(':');
    return colon == std::string::npos ? address : address.substr(0, colon);
}

// Addresses remembered as sent away, at most; more are not held back.
constexpr std::size_t kMaxCooldowns = 65536;

}  // namespace

Service::Service(const ServerConfig& config, Transport& transport, const ServerClock& clock)
    : config_(config),
      transport_(transport),
      clock_(clock),
      join_guard_(config.limits.join_failures, config.limits.join_failure_window,
                  config.limits.join_lockout) {
    // config_ is the service's own copy, so it can be completed here. With the list never empty,
    // Hello needs no special case for a missing setting.
    if (config_.app_versions.empty()) config_.app_versions.emplace_back(kGameVersion);
    // Both timers start now, so the first tick waits a full interval instead of firing at once.
    last_room_list_ = last_hello_check_ = clock_.now_seconds();
}

Service::~Service() = default;

// Null for an id that has been erased, which callers must expect. The pointer must not be used
// after on_disconnect for that id.
Session* Service::session(SessionId id) {
    const auto it = sessions_.find(id);
    return it == sessions_.end() ? nullptr : &it->second;
}

ServiceStats Service::stats() const {
    // The event counters are copied from stats_, where they add up over time; sizes and memory
    // figures are read at the moment of the call, so they need no upkeep elsewhere.
    ServiceStats s = stats_;
    s.sessions = sessions_.size();
    s.rooms = rooms_.size();
    s.buffered_bytes = buffered_bytes_;
    s.room_state_bytes = state_bytes_;
    s.queued_bytes = transport_.queued_total();
    s.shedding = overloaded_;
    if (cluster_) {
        s.clustered = true;
        s.redis_up = cluster_->reachable;
        s.cluster_servers = cluster_->directory.servers();
        s.cluster_rooms = cluster_->directory.rooms();
    }
    return s;
}

std::size_t Service::memory_in_use() const {
    return buffered_bytes_ + state_bytes_ + transport_.queued_total();
}

// The extra bytes are those about to be stored. Reaching the budget exactly is still allowed; one
// byte past it gives the problem, with the caller's words at the end.
std::optional<Service::Problem> Service::budget_problem(std::size_t more,
                                                        std::string_view what) const {
    if (memory_in_use() + more <= config_.limits.memory_budget_bytes) return std::nullopt;
    return Problem{ErrorCode::LimitExceeded,
                   "the server is at its memory budget; " + std::string(what)};
}

// Sending ----------------------------------------------------------------------------------

void Service::send_encoded_room(RoomState& room, std::uint8_t channel, SessionId except,
                                bool skip_replaying) {
    // The message must already be encoded in out_, so it is encoded once however many receive it.
    // recipients_ is a member that is refilled on each call, and its old content means nothing.
    recipients_.clear();
    for (SessionId id : room.sessions) {
        if (id == except) continue;
        if (skip_replaying) {
            const Session* s = session(id);
            if (s && s->replaying) continue;
        }
        recipients_.push_back(id);
    }
    if (recipients_.empty()) return;
    // Counts deliveries, not messages: one call relayed to five players adds five.
    stats_.messages_relayed += recipients_.size();
    transport_.send_many(recipients_, channel, out_);
}

void Service::count_error(ErrorCode code) {
    const auto n = static_cast<std::size_t>(code);
    // A code beyond the array is left uncounted instead of writing outside it.
    if (n < stats_.request_errors.size()) ++stats_.request_errors[n];
}

// Answers a request that failed and leaves the session open, unlike refuse, which ends it.
void Service::error(Session& s, ErrorCode code, std::string message) {
    count_error(code);
    send(s, event::Error{code, std::move(message)});
}

// The reason is sent before the close so that it goes out ahead of it. The session stays in
// sessions_ and in the per-address count until on_disconnect; the closing mark makes on_message
// ignore what still arrives. The text is escaped for the log because it may quote what the client
// sent.
void Service::refuse(Session& s, RefuseReason reason, std::string message) {
    log::warning("refused " + s.address + ": " + log_escaped(message));
    if (const auto n = static_cast<std::size_t>(reason); n < stats_.refused_connections.size()) {
        ++stats_.refused_connections[n];
    }
    send(s, event::Refused{reason, std::move(message)});
    s.closing = true;
    transport_.close(s.id, DisconnectCode::Refused);
}

void Service::malformed(Session& s, const std::string& why) {
    ++stats_.malformed;
    ++s.malformed;
    log::warning("malformed message from " + s.address + ": " + log_escaped(why));
    // With the default of 16, the first fifteen malformed messages are answered with an error and
    // the sixteenth ends the session.
    if (s.malformed >= config_.limits.max_malformed) {
        const double cooldown = config_.limits.kick_cooldown;
        // The cap bounds the memory that cooldowns can take. While the map is full, no cooldown is
        // stored, not even a longer one for an address already in it.
        if (cooldown_until_.size() < kMaxCooldowns) {
            cooldown_until_[s.ip] = clock_.now_seconds() + cooldown;
        }
        ++stats_.kicked;
        // The wait is rounded up, so a cooldown of 2.5 seconds is announced as 3 and a client that
        // keeps to it does not come back too early.
        refuse(s, RefuseReason::TooManyErrors,
               "too many malformed messages (" + std::to_string(s.malformed) +
                   "); this address may connect again in " +
                   std::to_string(static_cast<int>(std::ceil(cooldown))) + " s");
        return;
    }
    error(s, ErrorCode::InvalidRequest, "malformed message: " + why);
}

// True means that an error has been sent and the caller must stop handling the request.
bool Service::refused(Session& s, const std::optional<Problem>& problem) {
    if (!problem) return false;
    error(s, problem->code, problem->message);
    return true;
}

// Checks -----------------------------------------------------------------------------------

std::optional<Service::Problem> Service::name_problem(std::string_view what,
                                                      std::string_view name) const {
    // Lengths are in bytes, not characters, so a name outside ASCII reaches the limit with fewer
    // letters. A name of exactly the limit passes.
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
    // Text is the one kind of value measured here; all others pass.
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
    // Works out how many keys there would be after the write, where overwriting a held key adds
    // nothing. With 60 held and 6 written, 2 of them already there, the result is 64 and passes
    // the default limit; one more new key would fail. A null set counts as empty. Nothing is
    // stored here, so a refused write leaves the old properties whole.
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

// Sends the error itself, so a caller just returns on false. It has to come before any check that
// follows s.room, such as refused_unless_master.
bool Service::in_room(Session& s, std::string_view request) {
    if (s.room) return true;
    error(s, ErrorCode::InvalidRequest, std::string(request) + " needs a room");
    return false;
}

bool Service::refused_unless_master(Session& s, std::string_view what) {
    // Needs a session that is in a room, since the pointer is followed without a test. False means
    // that the player is the master and may go on.
    if (s.room->master_actor == s.actor) return false;
    ++stats_.refused_writes;
    error(s, ErrorCode::NotAllowed,
          std::string(what) + " is the master client's (player " +
              std::to_string(s.room->master_actor) + "), not player " + std::to_string(s.actor) +
              "'s");
    return true;
}

// Connections ------------------------------------------------------------------------------

void Service::on_connect(SessionId id, std::string address) {
    const double now = clock_.now_seconds();
    Session& s = sessions_[id];
    s.id = id;
    s.address = std::move(address);
    s.ip = ip_of(s.address);
    s.connected_at = now;
    s.rate = RateLimiter(config_.limits.message_rate, config_.limits.message_burst);
    // Counted before any refusal, because on_disconnect takes one off for refused sessions too.
    // The fields above are filled first for the same reason: refuse needs the id and the address.
    const std::size_t from_ip = ++sessions_per_ip_[s.ip];
    const auto cooldown = cooldown_until_.find(s.ip);
    // The time is compared as well as the key, since an expired entry stays in the map until the
    // next sweep.
    if (cooldown != cooldown_until_.end() && cooldown->second > now) {
        return refuse(s, RefuseReason::CoolingDown,
                      "this address was sent away a moment ago; it may connect again in " +
                          std::to_string(static_cast<int>(std::ceil(cooldown->second - now))) +
                          " s");
    }
    // The new session is already in the count, here and in the size test below, hence "more than":
    // with a limit of 32 the 33rd connection is refused.
    if (from_ip > config_.limits.max_peers_per_address) {
        return refuse(s, RefuseReason::TooManyFromAddress,
                      "too many connections from this address (the limit is " +
                          std::to_string(config_.limits.max_peers_per_address) + ")");
    }
    if (sessions_.size() > config_.max_clients) {
        return refuse(s, RefuseReason::ServerFull,
                      "the server is full (" + std::to_string(config_.max_clients) + " players)");
    }
    if (memory_in_use() > config_.limits.memory_budget_bytes) {
        refuse(s, RefuseReason::ServerFull, "the server is full (at its memory budget)");
    }
}

void Service::on_disconnect(SessionId id) {
    Session* s = session(id);
    // An id that is already gone is ignored, so a second report after on_overloaded has removed
    // the session does no harm.
    if (!s) return;
    // Replay, room and lobby are left while the session still exists, and its entry is erased
    // last; the address count in between still reads s->ip.
    stop_replay(*s);
    if (s->room) leave(*s, false);
    leave_lobby(*s);
    if (s->welcomed) {
        log::info("player " + log_quoted(s->nick_name) + " (" + s->address + ") left");
    }
    if (const auto it = sessions_per_ip_.find(s->ip); it != sessions_per_ip_.end()) {
        // An address with no sessions left is dropped, or the map would grow with every address
        // ever seen.
        if (--it->second == 0) sessions_per_ip_.erase(it);
    }
    sessions_.erase(id);
}

void Service::on_overloaded(SessionId id, std::size_t queued) {
    Session* s = session(id);
    if (!s) return;
    ++stats_.overloaded;
    ++stats_.kicked;
    log::warning("sent away " + s->address + " (player " + log_quoted(s->nick_name) +
                 "): " + std::to_string(queued) + " bytes waited for it; the limit is " +
                 std::to_string(config_.limits.max_queued_bytes));
    // Must come before on_disconnect, which destroys the session that holds the address. No
    // Refused is sent on this path, where too much is waiting for the client already.
    if (cooldown_until_.size() < kMaxCooldowns) {
        cooldown_until_[s->ip] = clock_.now_seconds() + config_.limits.kick_cooldown;
    }
    on_disconnect(id);
}

void Service::forget_cooldowns(double now) {
    // Sweeps at most once a second, however often tick runs. An entry that ends exactly now is
    // removed, in line with on_connect, which holds back only those later than now.
    if (now - last_cooldown_sweep_ < 1.0) return;
    last_cooldown_sweep_ = now;
    std::erase_if(cooldown_until_, [&](const auto& entry) { return entry.second <= now; });
    join_guard_.forget_idle(now);
}

void Service::on_message(SessionId id, std::uint8_t channel, std::span<const std::uint8_t> bytes) {
    (void)channel;
    Session* s = session(id);
    // Messages that arrive after a refusal are dropped before they are counted or cost the session
    // any of its rate.
    if (!s || s->closing) return;
    ++stats_.messages_in;
    const double now = clock_.now_seconds();
    if (!s->rate.allow(now)) {
        ++stats_.limited;
        // Each dropped message is counted, but the client is told at most once a second, so a
        // flood does not bring back as many replies.
        if (now - s->last_limit_notice >= 1.0) {
            s->last_limit_notice = now;
            error(*s, ErrorCode::LimitExceeded,
                  "too many messages: the limit is " +
                      std::to_string(static_cast<int>(config_.limits.message_rate)) +
                      " a second; messages are dropped");
        }
        return;
    }
    // Tested before any decoding. An oversized message gets an error and does not count towards
    // the malformed ones that send a client away.
    if (bytes.size() > config_.limits.max_message_bytes) {
        error(*s, ErrorCode::LimitExceeded,
              "a message of " + std::to_string(bytes.size()) + " bytes; the limit is " +
                  std::to_string(config_.limits.max_message_bytes));
        return;
    }
    // The two relayed kinds are recognised from the bytes and skip the full decoding below. Before
    // the welcome they take the ordinary path, where the Hello test refuses them.
    if (s->welcomed) {
        const auto kind = client_kind(bytes);
        if (kind == ClientKind::Rpc) return relay_call(*s, bytes);
        if (kind == ClientKind::ObjectStates) return relay_states(*s, bytes);
    }
    auto message = decode_client(bytes, &why_);
    if (!message) return malformed(*s, why_);
    // Decoding comes first, so unreadable bytes before Hello count as malformed, while a readable
    // request other than Hello ends the session at once.
    if (!s->welcomed && !std::holds_alternative<request::Hello>(*message)) {
        return refuse(*s, RefuseReason::BadHello, "the first message must be Hello");
    }
    // Picks the handle overload for the request that was decoded. The relayed kinds are excluded
    // at compile time, so they need no overload.
    std::visit(
        [&](auto& m) {
            using M = std::decay_t<decltype(m)>;
            // Read in place above, once the session is welcomed.
            if constexpr (!std::is_same_v<M, request::Rpc> &&
                          !std::is_same_v<M, request::ObjectStates>) {
                handle(*s, m);
            }
        },
        *message);
}

void Service::tick() {
    const double now = clock_.now_seconds();
    // Scanning all sessions four times a second is enough; a silent one may outstay its timeout by
    // about a quarter of a second.
    if (now - last_hello_check_ >= 0.25) {
        last_hello_check_ = now;
        for (auto& [id, s] : sessions_) {
            if (!s.welcomed && !s.closing && now - s.connected_at > config_.limits.hello_timeout) {
                // The loop stays valid because refuse leaves the entry in sessions_. Nothing
                // called from here may erase a session.
                refuse(s, RefuseReason::BadHello, "no Hello in time");
            }
        }
    }
    if (now - last_room_list_ >= config_.limits.room_list_interval) {
        last_room_list_ = now;
        push_room_list();
    }
    // Pumping may finish a replay, which takes the session off the list.
    for (std::size_t i = replaying_.size(); i-- > 0;) {
        // The list may have become shorter than i since the last round, so the index is tested
        // before it is used.
        if (i >= replaying_.size()) continue;
        if (Session* s = session(replaying_[i])) pump_replay(*s);
    }
    forget_cooldowns(now);
    cluster_tick(now);
}

void Service::shutdown() {
    // Sends its own event instead of calling refuse, so a planned stop adds neither warnings nor
    // refused connections to the figures. Sessions already closing have been given their reason
    // and are skipped.
    for (auto& [id, s] : sessions_) {
        if (s.closing) continue;
        send(s, event::Refused{RefuseReason::ShuttingDown, "the server is shutting down"});
        s.closing = true;
        transport_.close(id, DisconnectCode::Shutdown);
    }
}

// Session requests -------------------------------------------------------------------------

void Service::handle(Session& s, request::Hello& m) {
    // A repeated Hello counts as malformed and leaves the running session as it is. The checks
    // below end the connection, and none of them has changed the session before it does.
    if (s.welcomed) return malformed(s, "a second Hello");
    if (m.protocol_version < kOldestProtocolVersion || m.protocol_version > kProtocolVersion) {
        return refuse(s, RefuseReason::ProtocolVersion,
                      "protocol version " + std::to_string(m.protocol_version) +
                          " is not served here; this server speaks versions " +
                          std::to_string(kOldestProtocolVersion) + " to " +
                          std::to_string(kProtocolVersion));
    }
    if (m.app_id != config_.app_id) {
        return refuse(s, RefuseReason::AppId,
                      "application " + quoted(m.app_id) + " is not served here");
    }
    const auto& versions = config_.app_versions;
    // Versions are compared as exact text: "1.0" does not match "1.0.0". On a mismatch the answer
    // lists the versions that are served.
    if (std::find(versions.begin(), versions.end(), m.app_version) == versions.end()) {
        std::string served;
        for (const auto& v : versions) served += (served.empty() ? "" : ", ") + v;
        return refuse(s, RefuseReason::AppVersion,
                      "application version " + quoted(m.app_version) +
                          " is not served here (this server serves " + served + ")");
    }
    // Measured as sent, before clean_name. A name that is too long ends the connection here,
    // whereas SetNickName answers with an error and keeps the old name.
    if (m.nick_name.size() > config_.limits.max_name_bytes) {
        return refuse(
            s, RefuseReason::BadHello,
            "nick name is longer than " + std::to_string(config_.limits.max_name_bytes) + " bytes");
    }
    // Set once every check has passed, since this flag opens the relay path and stops the Hello
    // timeout.
    s.welcomed = true;
    s.token = new_token();
    s.app_version = m.app_version;
    s.protocol_version = m.protocol_version;
    s.nick_name = clean_name(m.nick_name);
    log::info("player " + log_quoted(s.nick_name) + " connected from " + s.address);
    const Limits& l = config_.limits;
    // Tells the client the limits it will be held to. The casts lose nothing for values set by
    // flag or environment, which are at most 1,000,000,000.
    send(s,
         event::Welcome{s.token, clock_.now_us(), static_cast<std::uint32_t>(l.max_message_bytes),
                        static_cast<std::uint32_t>(l.max_params),
                        static_cast<std::uint32_t>(l.max_properties)});
}

void Service::handle(Session& s, request::Ping& m) {
    // The client's own time goes back unchanged, so it can measure the round trip on its own clock
    // and compare the server's time with it.
    send(s, event::Pong{m.client_time_us, clock_.now_us()});
}

void Service::handle(Session& s, request::SetNickName& m) {
    if (m.nick_name.size() > config_.limits.max_name_bytes) {
        return error(
            s, ErrorCode::LimitExceeded,
            "nick name is longer than " + std::to_string(config_.limits.max_name_bytes) + " bytes");
    }
    s.nick_name = clean_name(m.nick_name);
    // The room keeps the name the player entered with; the new one goes with the next join.
}

}  // namespace manja::server
