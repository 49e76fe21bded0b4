#pragma once
// manja-server's settings: where it listens, whom it serves and the limits it holds every
// client to. Each setting is a flag and an environment variable (the flag wins):
// --max-message-bytes 4096 or MANJA_SERVER_MAX_MESSAGE_BYTES=4096.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "server/accounts/accounts_config.hpp"

namespace manja::server {

struct Limits {
    std::size_t max_message_bytes = 16 * 1024;
    std::size_t max_params = 16;            // parameters of one remote call
    std::size_t max_properties = 32;        // entries of one property write or room creation
    std::size_t max_total_properties = 64;  // entries one player or room holds
    std::size_t max_name_bytes = 64;        // room, nick, call, template, scene names and keys
    std::size_t max_text_bytes = 1024;      // a text parameter or property value
    std::size_t max_rooms_per_client = 4;   // rooms a client created that still exist
    std::size_t max_rooms = 10000;
    double message_rate = 120;  // messages per second a client may send, on average
    double message_burst = 240;
    std::size_t max_buffered_calls = 2048;          // per room
    std::size_t max_buffered_bytes = 256 * 1024;    // per room
    std::size_t max_room_state_bytes = 128 * 1024;  // a room's snapshot as a joiner gets it
    std::size_t max_lobby_entry_bytes = 1024;       // a room's lobby-visible properties
    std::size_t max_objects_per_client = 64;
    std::size_t max_views_per_object = 16;
    // What may wait for one client unsent or unacknowledged; past it the client is sent away.
    std::size_t max_queued_bytes = 1024 * 1024;
    // A late joiner's buffered calls go out while less than this waits for it.
    std::size_t replay_window_bytes = 64 * 1024;
    // Buffered calls, room state and everything waiting for clients, all together.
    std::size_t memory_budget_bytes = std::size_t{512} * 1024 * 1024;
    std::size_t max_peers_per_address = 32;
    double connects_per_address = 4;   // connection attempts a second from one address
    double kick_cooldown = 10.0;       // seconds before a client sent away may come back
    double handshake_timeout = 2.0;    // seconds a half-open connection may hold a slot
    std::size_t max_half_open = 256;   // half-open connections at once
    int max_malformed = 16;            // malformed messages before the client is sent away
    double hello_timeout = 5.0;        // seconds a new connection has to introduce itself
    double room_list_interval = 0.05;  // seconds between pushes of room-list changes
    // Joins by name (or code) from one address that found no room, a closed or a full one:
    // this many within the window, and the address waits before it may name rooms again.
    std::size_t join_failures = 8;
    double join_failure_window = 60.0;
    double join_lockout = 60.0;
    // Milliseconds of the serving thread's CPU in one pass past which the server sheds load:
    // no new rooms, and only each sender's newest object state.
    double shed_after_ms = 10.0;
};

// One ENet host holds at most this many peers.
inline constexpr std::size_t kMaxEnetPeers = 4095;
// Peers beyond the players: a client past the limit hears why instead of timing out.
inline constexpr std::size_t kSparePeers = 8;
// Players one ENet host can hold with these limits.
std::size_t max_clients_per_host(const Limits& limits);
// The largest message the server sends (a room's snapshot, a page of the room list).
std::size_t max_outgoing_bytes(const Limits& limits);
inline constexpr std::size_t kRoomsPerListMessage = 64;

struct ServerConfig {
    std::string bind = "0.0.0.0";
    std::uint16_t port = 7350;  // 0: any free port
    std::size_t max_clients = 1024;
    // ENet hosts sharing the port (the system spreads clients over them by address), so one
    // process is not held to one host's peers.
    std::size_t hosts = 1;
    std::string app_id = "manja";
    std::vector<std::string> app_versions;  // empty: the version this build speaks
    std::optional<log::Level> log_level;    // unset: MANJA_LOG_LEVEL or info
    bool quiet = false;                     // --log-level none
    // "PORT" or "HOST:PORT" of the HTTP endpoint with the server's figures in the Prometheus
    // text format (host 127.0.0.1 unless given; port 0: any free port); empty: none.
    std::string stats_address;
    // Several servers as one: the Redis they share the lobby's rooms through,
    // redis://[:PASSWORD@]HOST[:PORT][/DB] (a secret: never logged); empty: this server alone.
    std::string redis_url;
    // HOST[:PORT] other servers send this one's clients to; empty: the bind address and the
    // port it listens on.
    std::string public_address;
    // Seconds after its last heartbeat a server that stopped leaves the other servers' lists.
    double cluster_timeout = 5.0;
    Limits limits;
    // Accounts, friends, presence and tournaments over HTTP.
    accounts::AccountsConfig accounts;
};

// A server on loopback with an ephemeral port, as the tests use: no accounts service.
ServerConfig loopback_config();
// The same with the accounts service on a free loopback port, as the game embeds it, its
// database in `data_folder` (the game's own; empty: the server's data folder).
ServerConfig game_config(const std::string& data_folder = {});

using EnvLookup = std::function<std::optional<std::string>(const std::string&)>;
std::optional<std::string> process_env(const std::string& name);

struct ParsedConfig {
    ServerConfig config;
    bool help = false;
};
// Flags override the environment. Nullopt with `error` set on a bad flag or value.
std::optional<ParsedConfig> parse_config(const std::vector<std::string>& args, const EnvLookup& env,
                                         std::string& error);
std::string config_help();
// The first of the environment's variable names that looks like a setting (MANJA_SERVER_...)
// and is none, in words for the operator; a misspelt setting must not go unnoticed.
std::optional<std::string> unknown_env_setting(const std::vector<std::string>& names);
struct HostPort {
    std::string host;
    std::uint16_t port = 0;
};
// "HOST" or "HOST:PORT" (port 0 when not given); nullopt when it is neither.
std::optional<HostPort> parse_public_address(const std::string& text);
// "PORT" or "HOST:PORT"; nullopt when it is neither.
std::optional<HostPort> parse_host_port(const std::string& text, const std::string& default_host);

// What makes the settings unusable together, in words for the operator.
std::optional<std::string> config_problem(const ServerConfig& config);

}  // namespace manja::server
