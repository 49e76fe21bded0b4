/*
 * Turns flags and environment variables into a ServerConfig through one table, whose rows give a
 * flag, the way its text is read, its help words and the field it fills. parse_config starts from
 * the built-in defaults, applies the environment, then the flags over it, and lets config_problem
 * judge the result as a whole. The help text and the search for misspelt variables walk the same
 * table, so a new row reaches them too. The address helpers and the size formulas are shared with
 * code that builds or checks a configuration without parsing one.
 */
#include "server/server_config.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/net/protocol/wire_constants.hpp"
#include "server/accounts/accounts_config_check.hpp"
#include "server/cluster/redis_url.hpp"

namespace manja::server {
namespace {

// A kind fixes two things at once: which texts are accepted and which C++ type lies behind the
// field pointer. apply and default_text cast the void* by kind alone, so a row must pair Count and
// Megabytes with std::size_t, Number with double and Port with std::uint16_t. The compiler can't
// catch a mismatch.
enum class Kind {
    Text,
    Port,
    Count,
    Megabytes,
    Number,
    Versions,
    LogLevel,
    Endpoint,
    Service,
    Path,
    Redis
};

// The field function returns a pointer into the config it is given, so one constant table serves
// any number of configs. It is null for the log level, whose members apply sets by name; code that
// walks the table must not call it without looking at the kind.
struct Setting {
    const char* flag;  // without the leading "--"
    Kind kind;
    const char* help;
    void* (*field)(ServerConfig&);
};

// The member pointer is a template argument, not a captured value, so each instantiation is a
// plain function whose address fits Setting::field. The two variants below reach into the nested
// limits and accounts in the same way.
template <auto Member>
void* at(ServerConfig& c) {
    return &(c.*Member);
}
template <auto Member>
void* limit(ServerConfig& c) {
    return &(c.limits.*Member);
}
template <auto Member>
void* account(ServerConfig& c) {
    return &(c.accounts.*Member);
}

// The order here is the order of the help text, and also the order in which environment variables
// are applied: with two bad variables, the one whose row comes first is reported.
const Setting kSettings[] = {
    {"bind", Kind::Text, "address to listen on", at<&ServerConfig::bind>},
    {"port", Kind::Port, "UDP port (0: any free port)", at<&ServerConfig::port>},
    {"max-clients", Kind::Count, "connections held at once", at<&ServerConfig::max_clients>},
    {"hosts", Kind::Count, "ENet hosts on the port, each up to 4095 peers",
     at<&ServerConfig::hosts>},
    {"app-id", Kind::Text, "application id clients must present", at<&ServerConfig::app_id>},
    {"app-version", Kind::Versions, "accepted application versions, comma-separated",
     at<&ServerConfig::app_versions>},
    {"log-level", Kind::LogLevel, "info, warning, error or none", nullptr},
    {"stats", Kind::Endpoint, "[HOST:]PORT of the HTTP figures in Prometheus text (/metrics)",
     at<&ServerConfig::stats_address>},
    {"http", Kind::Service, "HOST:PORT of accounts, friends, presence and tournaments (0: off)",
     account<&accounts::AccountsConfig::http>},
    {"accounts-db", Kind::Path, "SQLite file of the accounts service",
     account<&accounts::AccountsConfig::database>},
    {"token-lifetime", Kind::Number, "seconds a login token lasts",
     account<&accounts::AccountsConfig::token_lifetime>},
    {"hash-ops", Kind::Count, "Argon2id passes of a password hash",
     account<&accounts::AccountsConfig::hash_ops>},
    {"hash-memory-mb", Kind::Count, "Argon2id memory of a password hash, in MiB",
     account<&accounts::AccountsConfig::hash_memory_mb>},
    {"tournament-zone", Kind::Text, "time zone of the tournaments' days and weeks (IANA name)",
     account<&accounts::AccountsConfig::tournament_zone>},
    {"redis", Kind::Redis, "redis://[:PASSWORD@]HOST[:PORT][/DB] shared by several servers",
     at<&ServerConfig::redis_url>},
    {"public-address", Kind::Text, "HOST[:PORT] other servers send clients to (with --redis)",
     at<&ServerConfig::public_address>},
    {"cluster-timeout", Kind::Number, "seconds before a silent server leaves the room list",
     at<&ServerConfig::cluster_timeout>},
    {"max-message-bytes", Kind::Count, "largest message", limit<&Limits::max_message_bytes>},
    {"max-params", Kind::Count, "parameters of one remote call", limit<&Limits::max_params>},
    {"max-properties", Kind::Count, "entries of one property write",
     limit<&Limits::max_properties>},
    {"max-total-properties", Kind::Count, "entries one player or room holds",
     limit<&Limits::max_total_properties>},
    {"max-rooms-per-client", Kind::Count, "live rooms one client may have created",
     limit<&Limits::max_rooms_per_client>},
    {"max-rooms", Kind::Count, "rooms on the server", limit<&Limits::max_rooms>},
    {"message-rate", Kind::Number, "messages per second per client", limit<&Limits::message_rate>},
    {"message-burst", Kind::Number, "messages a client may send at once",
     limit<&Limits::message_burst>},
    {"max-buffered-calls", Kind::Count, "buffered remote calls per room",
     limit<&Limits::max_buffered_calls>},
    {"max-buffered-bytes", Kind::Count, "bytes of buffered remote calls per room",
     limit<&Limits::max_buffered_bytes>},
    {"max-room-state-bytes", Kind::Count, "bytes of a room's state as a joiner receives it",
     limit<&Limits::max_room_state_bytes>},
    {"max-lobby-entry-bytes", Kind::Count, "bytes of a room's lobby-visible properties",
     limit<&Limits::max_lobby_entry_bytes>},
    {"max-objects-per-client", Kind::Count, "network-created objects per client",
     limit<&Limits::max_objects_per_client>},
    {"max-queued-bytes", Kind::Count, "bytes waiting for one client before it is sent away",
     limit<&Limits::max_queued_bytes>},
    {"memory-budget-mb", Kind::Megabytes, "memory for calls, rooms and queues, in MiB",
     limit<&Limits::memory_budget_bytes>},
    {"max-peers-per-address", Kind::Count, "connections from one IP address",
     limit<&Limits::max_peers_per_address>},
    {"connects-per-address", Kind::Number, "connection attempts a second from one IP address",
     limit<&Limits::connects_per_address>},
    {"kick-cooldown", Kind::Number, "seconds before a client sent away may reconnect",
     limit<&Limits::kick_cooldown>},
    {"handshake-timeout", Kind::Number, "seconds a half-open connection may hold a slot",
     limit<&Limits::handshake_timeout>},
    {"max-half-open", Kind::Count, "half-open connections at once", limit<&Limits::max_half_open>},
    {"hello-timeout", Kind::Number, "seconds a new connection has to introduce itself",
     limit<&Limits::hello_timeout>},
    {"join-failures", Kind::Count, "failed joins by name or code from one IP address in a window",
     limit<&Limits::join_failures>},
    {"join-failure-window", Kind::Number, "seconds in which failed joins are counted",
     limit<&Limits::join_failure_window>},
    {"join-lockout", Kind::Number, "seconds an address waits after too many failed joins",
     limit<&Limits::join_lockout>},
    {"shed-after-ms", Kind::Number, "milliseconds of CPU in one pass before load is shed",
     limit<&Limits::shed_after_ms>},
};

// Derives the variable from the flag, so the two spellings can't drift apart: "max-rooms" gives
// MANJA_SERVER_MAX_ROOMS.
std::string env_name(std::string_view flag) {
    std::string out = "MANJA_SERVER_";
    for (char c : flag) out += c == '-' ? '_' : static_cast<char>(std::toupper(c));
    return out;
}

// Reads one value into its field, or returns false with the error in words. Most kinds write only
// after the check has passed, but Versions empties its list first, so a config must be dropped
// after a failure, as parse_config does.
bool apply(const Setting& s, const std::string& text, ServerConfig& c, std::string& error) {
    auto bad = [&](const char* what) {
        error = std::string("--") + s.flag + " needs " + what + ", got \"" + text + "\"";
        return false;
    };
    // The whole text must be digits. from_chars takes no sign or leading space for an unsigned
    // type and reports overflow, and the pointer test refuses a tail such as the "k" in "12k".
    // Empty text fails as well.
    auto whole = [&](std::uint64_t& v) {
        const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        return r.ec == std::errc() && r.ptr == text.data() + text.size();
    };
    switch (s.kind) {
        case Kind::Text:
            if (text.empty()) return bad("a value");
            *static_cast<std::string*>(s.field(c)) = text;
            return true;
        case Kind::Port: {
            std::uint64_t v = 0;
            // The number is read in 64 bits and compared before it is narrowed; 70000 would
            // otherwise become port 4464.
            if (!whole(v) || v > 65535) return bad("a port 0-65535");
            *static_cast<std::uint16_t*>(s.field(c)) = static_cast<std::uint16_t>(v);
            return true;
        }
        case Kind::Count: {
            std::uint64_t v = 0;
            // Zero is refused, so a limit can't be switched off by setting it to 0. The upper
            // bound keeps the value within 32 bits, which the casts in the Welcome message rely
            // on.
            if (!whole(v) || v == 0 || v > 1'000'000'000) return bad("a positive whole number");
            *static_cast<std::size_t*>(s.field(c)) = static_cast<std::size_t>(v);
            return true;
        }
        case Kind::Megabytes: {
            std::uint64_t v = 0;
            // The field holds bytes while the flag counts MiB: 512 is stored as 536870912. The
            // bound is applied before the multiplication, so the largest product is about 1.05e12,
            // which fits a 64-bit size_t.
            if (!whole(v) || v == 0 || v > 1'000'000) return bad("a positive whole number of MiB");
            *static_cast<std::size_t*>(s.field(c)) = static_cast<std::size_t>(v) * 1024 * 1024;
            return true;
        }
        case Kind::Number: {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            // strtod also accepts "inf" and "nan", and turns 1e999 into infinity, so finiteness is
            // tested apart from the sign. The test of *end refuses a unit left behind the number,
            // as in "5s".
            if (text.empty() || *end != '\0' || !std::isfinite(v) || v <= 0) {
                return bad("a positive number");
            }
            *static_cast<double*>(s.field(c)) = v;
            return true;
        }
        case Kind::Versions: {
            auto& list = *static_cast<std::vector<std::string>*>(s.field(c));
            // A flag replaces the list that came from the environment; without this the two would
            // add up.
            list.clear();
            std::size_t start = 0;
            // Empty pieces are skipped. For "1.0,,1.1" the commas are found at 3 and 4 and the end
            // at 8, which gives "1.0", nothing and "1.1"; start then becomes 9 and the loop ends.
            // Spaces are kept as part of a version.
            while (start <= text.size()) {
                const std::size_t comma = std::min(text.find(',', start), text.size());
                if (comma > start) list.push_back(text.substr(start, comma - start));
                start = comma + 1;
            }
            if (list.empty()) return bad("at least one version");
            return true;
        }
        case Kind::Redis: {
            // The words never repeat the URL: it may hold a password.
            std::string why;
            // The parsed form is dropped and the URL stored as text; config_problem parses it
            // again, since a config may be filled without passing through here.
            if (!cluster::parse_redis_url(text, why)) {
                error = std::string("--") + s.flag + ": " + why;
                return false;
            }
            *static_cast<std::string*>(s.field(c)) = text;
            return true;
        }
        case Kind::Endpoint:
            // This is a check only. The text is stored as written, so "9100" stays without a host
            // in the field.
            if (!parse_host_port(text, "127.0.0.1")) return bad("PORT or HOST:PORT");
            *static_cast<std::string*>(s.field(c)) = text;
            return true;
        case Kind::Service: {
            auto& field = *static_cast<std::string*>(s.field(c));
            if (text == "0" || text == "off") {
                field.clear();
                return true;
            }
            if (!parse_host_port(text, "127.0.0.1")) return bad("HOST:PORT, PORT or 0 for off");
            field = text;
            return true;
        }
        case Kind::Path:
            if (text.empty()) return bad("a path");
            *static_cast<std::string*>(s.field(c)) = text;
            return true;
        case Kind::LogLevel:
            if (text == "info") {
                c.log_level = log::Level::Info;
            } else if (text == "warning") {
                c.log_level = log::Level::Warning;
            } else if (text == "error") {
                c.log_level = log::Level::Error;
            } else if (text == "none") {
                c.quiet = true;
            } else {
                return bad("info, warning, error or none");
            }
            return true;
    }
    return false;
}

// A setting's value as --help shows it.
std::string default_text(const Setting& s, ServerConfig& c) {
    switch (s.kind) {
        case Kind::Text: {
            const auto& text = *static_cast<std::string*>(s.field(c));
            return text.empty() ? "none" : text;
        }
        case Kind::Redis:
            // Says only whether a URL is present, because the help text must not print a password.
            return static_cast<std::string*>(s.field(c))->empty() ? "off" : "set";
        case Kind::Port:
            return std::to_string(*static_cast<std::uint16_t*>(s.field(c)));
        case Kind::Count:
            return std::to_string(*static_cast<std::size_t*>(s.field(c)));
        case Kind::Megabytes:
            return std::to_string(*static_cast<std::size_t*>(s.field(c)) / (1024 * 1024));
        case Kind::Number: {
            // to_string writes six decimals, so 0.5 arrives as "0.500000" and 10 as "10.000000".
            // Stripping zeros stops at the point, which saves the zero of the 10; the bare point
            // is then removed.
            std::string text = std::to_string(*static_cast<double*>(s.field(c)));
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.') text.pop_back();
            return text;
        }
        case Kind::Versions: {
            const auto& list = *static_cast<std::vector<std::string>*>(s.field(c));
            // An empty list stands for the version of this build, so that version is shown instead
            // of a blank.
            if (list.empty()) return std::string(net::protocol::kGameVersion);
            std::string out;
            for (const auto& v : list) out += (out.empty() ? "" : ",") + v;
            return out;
        }
        case Kind::LogLevel:
            return "info";
        case Kind::Endpoint:
        case Kind::Service: {
            const auto& text = *static_cast<std::string*>(s.field(c));
            return text.empty() ? "off" : text;
        }
        case Kind::Path:
            // Asks the accounts code for the path instead of reading the field. That works while
            // the accounts database is the one row of this kind; a second Path row would need its
            // own case.
            return accounts::database_path(c.accounts);
    }
    return "";
}

}  // namespace

// Splits at the last colon, so "[::1]:80" gives host "::1" and port 80, while "8080" takes the
// default host. The port must be present and all digits; port 0 is accepted and left for the
// caller to interpret.
std::optional<HostPort> parse_host_port(const std::string& text, const std::string& default_host) {
    HostPort out;
    std::string_view port = text;
    if (const auto colon = text.rfind(':'); colon != std::string::npos) {
        out.host = text.substr(0, colon);
        port = std::string_view(text).substr(colon + 1);
        if (out.host.size() > 2 && out.host.front() == '[' && out.host.back() == ']') {
            out.host = out.host.substr(1, out.host.size() - 2);  // an IPv6 address
        }
        // ":8080" is refused: the default host stands in only when there is no colon at all.
        if (out.host.empty()) return std::nullopt;
    } else {
        out.host = default_host;
    }
    // Wider than the result, so that a port above 65535 is seen and refused before it is narrowed.
    std::uint32_t value = 0;
    const auto r = std::from_chars(port.data(), port.data() + port.size(), value);
    if (port.empty() || r.ec != std::errc() || r.ptr != port.data() + port.size() ||
        value > 65535) {
        return std::nullopt;
    }
    out.port = static_cast<std::uint16_t>(value);
    return out;
}

std::optional<HostPort> parse_public_address(const std::string& text) {
    const bool bracketed = !text.empty() && text.front() == '[';
    // The colons tell the forms apart, because parse_host_port would take the tail of "fe80::1"
    // for port 1. No colon, a closing bracket at the end, or several colons without brackets mean
    // a host alone; "[::1]:80" and "host:80" go on to the parser.
    const auto colons = std::count(text.begin(), text.end(), ':');
    if (colons == 0 || (bracketed && text.back() == ']') || (!bracketed && colons > 1)) {
        // A host alone (a bare IPv6 address has several colons and no port).
        std::string host = bracketed ? text.substr(1, text.size() - 2) : text;
        if (host.empty()) return std::nullopt;
        return HostPort{std::move(host), 0};
    }
    // There is a colon in the text by now, so the empty default host is never used.
    auto out = parse_host_port(text, "");
    if (!out || out->host.empty()) return std::nullopt;
    return out;
}

// With the default limits this is 4095 - (8 + 256) = 3831. From 4087 half-open connections on,
// nothing is left and the result is 0 instead of wrapping round; config_problem then refuses any
// client count above zero.
std::size_t max_clients_per_host(const Limits& limits) {
    const std::size_t reserved = kSparePeers + limits.max_half_open;
    return kMaxEnetPeers > reserved ? kMaxEnetPeers - reserved : 0;
}

// The server may send more than it accepts: with the default 16 KiB limit on incoming messages it
// still sends up to 256 KiB. Raising --max-message-bytes past that raises both.
std::size_t max_outgoing_bytes(const Limits& limits) {
    return std::max<std::size_t>(limits.max_message_bytes, 256 * 1024);
}

// Checks the rules that tie several settings together and returns the first one broken. It changes
// nothing, and it repeats some checks of apply because a config can also be put together in code.
std::optional<std::string> config_problem(const ServerConfig& c) {
    const Limits& l = c.limits;
    // Room for the message's own fields besides what the limits count.
    constexpr std::size_t kSlack = 4096;
    const std::size_t most_sent = max_outgoing_bytes(l);
    // With the defaults, 131072 + 4096 = 135168 bytes against the 262144 of one message.
    if (l.max_room_state_bytes + kSlack > most_sent) {
        return "--max-room-state-bytes " + std::to_string(l.max_room_state_bytes) +
               " does not fit in the " + std::to_string(most_sent) +
               " bytes of one message; a joiner could never receive the room";
    }
    // A full page of the room list must fit in one message. The defaults need 64 * (1024 + 64 +
    // 64) + 4096 = 77824 bytes; with the other limits unchanged, 3904 is the largest entry that
    // passes, filling the 262144 exactly.
    if (kRoomsPerListMessage * (l.max_lobby_entry_bytes + l.max_name_bytes + 64) + kSlack >
        most_sent) {
        return "--max-lobby-entry-bytes " + std::to_string(l.max_lobby_entry_bytes) +
               " is too large: " + std::to_string(kRoomsPerListMessage) +
               " rooms of the lobby's list must fit in one message of " +
               std::to_string(most_sent) + " bytes";
    }
    const std::size_t per_host = max_clients_per_host(c.limits);
    // Comes before the product below, which the cap keeps small enough not to overflow. With
    // default limits two hosts hold 2 * 3831 = 7662 players.
    if (c.hosts > 64) return "--hosts " + std::to_string(c.hosts) + " is more than 64";
    if (c.max_clients > per_host * c.hosts) {
        return "--max-clients " + std::to_string(c.max_clients) + " is more than " +
               std::to_string(c.hosts) + " ENet host" + (c.hosts == 1 ? "" : "s") +
               " can hold: a host has at most " + std::to_string(kMaxEnetPeers) + " peers, " +
               std::to_string(kSparePeers + c.limits.max_half_open) +
               " of them kept for connections being made (--max-half-open), so at most " +
               std::to_string(per_host * c.hosts) + " players; raise --hosts for more";
    }
    if (auto problem = accounts::accounts_config_problem(c.accounts)) return problem;
    if (!c.redis_url.empty()) {
        std::string why;
        if (!cluster::parse_redis_url(c.redis_url, why)) return "--redis: " + why;
        // A wildcard names no machine that a client could be sent to, so the bind address can't
        // stand in for the missing public one.
        const bool wildcard = c.bind == "0.0.0.0" || c.bind == "::" || c.bind == "[::]";
        if (c.public_address.empty() && wildcard) {
            return "--redis needs --public-address when listening on every address (--bind " +
                   c.bind + "): other servers must tell clients where to find this one";
        }
    }
    if (!c.public_address.empty() && !parse_public_address(c.public_address)) {
        return "--public-address needs HOST or HOST:PORT, got \"" + c.public_address + "\"";
    }
    // Buffered calls are sent to a late joiner while less than the window waits for it. A queue
    // limit no larger than that could send the joiner away for the replay itself. The window has
    // no flag, so the message names the one setting the operator can change.
    if (c.limits.replay_window_bytes >= c.limits.max_queued_bytes) {
        return "--max-queued-bytes must be more than the " +
               std::to_string(c.limits.replay_window_bytes) +
               " bytes a late joiner is sent at once";
    }
    return std::nullopt;
}

// Starts from the member defaults and does not go through parse_config, so neither the environment
// nor config_problem has a say in the result.
ServerConfig loopback_config() {
    ServerConfig c;
    c.bind = "127.0.0.1";
    c.port = 0;
    c.max_clients = 64;
    c.accounts.http.clear();
    return c;
}

// Port 0 in the accounts address means any free port, whereas the cleared string of
// loopback_config means no service. An empty folder leaves the database setting at its default.
ServerConfig game_config(const std::string& data_folder) {
    ServerConfig c = loopback_config();
    c.accounts.http = "127.0.0.1:0";
    if (!data_folder.empty()) c.accounts.database = data_folder + "/accounts.sqlite3";
    return c;
}

// Copies the value, since getenv's pointer may not outlive a change of the environment. A variable
// that is set but empty comes back as an empty string, not as nullopt, and is then parsed like any
// other value.
std::optional<std::string> process_env(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    if (!v) return std::nullopt;
    return std::string(v);
}

// Later sources overwrite earlier ones: defaults, environment, then arguments from left to right,
// so the last of two equal flags wins. Any failure returns nullopt with the error set and no
// partial config.
std::optional<ParsedConfig> parse_config(const std::vector<std::string>& args, const EnvLookup& env,
                                         std::string& error) {
    ParsedConfig out;
    out.config.port = net::protocol::kDefaultPort;
    out.config.app_id = std::string(net::protocol::kDefaultAppId);
    // An empty function means that the environment is not consulted; config_help depends on this
    // to show the built-in defaults.
    if (env) {
        for (const Setting& s : kSettings) {
            if (const auto v = env(env_name(s.flag))) {
                if (!apply(s, *v, out.config, error)) {
                    // apply names the flag, so the variable is added here to show where the bad
                    // value came from.
                    error += " (from " + env_name(s.flag) + ")";
                    return std::nullopt;
                }
            }
        }
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Parsing goes on after the help flag, so a bad option later in the line still fails the
        // whole parse.
        if (a == "--help" || a == "-h") {
            out.help = true;
            continue;
        }
        if (a.rfind("--", 0) != 0) {
            error = "unexpected argument " + a;
            return std::nullopt;
        }
        std::string name = a.substr(2);
        std::optional<std::string> value;
        // Only the first '=' splits, so "--app-id=a=b" gives the value "a=b". "--port=" gives an
        // empty value, which apply refuses; it does not take the next argument.
        if (const auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const Setting* found = nullptr;
        for (const Setting& s : kSettings) {
            if (name == s.flag) found = &s;
        }
        if (!found) {
            error = "unknown option " + a;
            return std::nullopt;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            // The next argument is taken as it stands, even if it begins with dashes, and the
            // increment keeps the loop from reading it as an option.
            value = args[++i];
        }
        if (!apply(*found, *value, out.config, error)) return std::nullopt;
    }
    // Runs after all sources are in, because settings depend on each other: "--max-clients 5000
    // --hosts 2" is valid in either order, though 5000 alone is too many for one host.
    if (auto problem = config_problem(out.config)) {
        error = std::move(*problem);
        return std::nullopt;
    }
    return out;
}

// Compares names exactly, case included, against the variable each flag would have.
// MANJA_SERVER_MAX_ROOM is reported; MANJA_LOG_LEVEL lacks the prefix and is passed over.
std::optional<std::string> unknown_env_setting(const std::vector<std::string>& names) {
    constexpr std::string_view kPrefix = "MANJA_SERVER_";
    for (const std::string& name : names) {
        if (name.rfind(kPrefix, 0) != 0) continue;
        const bool known = std::any_of(std::begin(kSettings), std::end(kSettings),
                                       [&](auto& s) { return env_name(s.flag) == name; });
        if (!known) {
            return name + " in the environment is not a setting of manja-server (see --help)";
        }
    }
    return std::nullopt;
}

std::string config_help() {
    std::string out =
        "manja-server: rooms, properties, remote calls and object state for Manja, and its\n"
        "accounts, friends, presence and tournaments over HTTP.\n\n"
        "usage: manja-server [--OPTION VALUE]...\n\n"
        "Every option may also come from the environment as MANJA_SERVER_<OPTION> (upper\n"
        "case, '-' as '_'); a flag wins over the environment. The log level also follows\n"
        "MANJA_LOG_LEVEL. SIGINT or SIGTERM stops the server cleanly.\n\n";
    std::string error;
    // The result is dereferenced unchecked, which holds as long as the built-in defaults pass
    // config_problem. Whoever changes a default or a rule there must keep it so.
    ServerConfig defaults = parse_config({}, nullptr, error)->config;
    for (const Setting& s : kSettings) {
        std::string line = std::string("  --") + s.flag;
        // Pads to a fixed column, but would also cut: with the four leading characters a flag may
        // have 25 letters and still leave a space. The longest now, max-objects-per-client, has
        // 22.
        line.resize(30, ' ');
        out += line + s.help + " [" + default_text(s, defaults) + "]\n";
    }
    return out;
}

}  // namespace manja::server
