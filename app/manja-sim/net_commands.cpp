/*
 * Carries out the "net" commands by driving a network client and turning its notifications into
 * queued events. run() picks a handler by the second word, and handlers that need a reply step
 * frames through wait_for() until the client's state or a callback shows the outcome.
 * use_service() builds the online client once, makes the world use it and subscribes the
 * recorders. The recorders append to events_, cmd_wait() marks entries there as taken, and
 * cmd_events() lists and empties it. Failures go into the error string, answers into out as JSON.
 */
#include "app/manja-sim/net_commands.hpp"

#include <cstdlib>

#include "app/assembly/assembled_world.hpp"
#include "app/manja-sim/json_line.hpp"
#include "app/manja-sim/real_time_wait.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/net/enet_net_client.hpp"
#include "platform/net/offline_net_client.hpp"
#include "platform/net/protocol/wire_constants.hpp"
#include "platform/prefs/pref_store.hpp"
#include "rooms/room_event_hooks.hpp"
#include "rooms/room_properties.hpp"
#include "server/embedded_server.hpp"
#include "state/pref_keys.hpp"

namespace manja::sim {
namespace {

constexpr double kAnswerTimeout = 5.0;

std::string props_json(const net::PropertySet& set) {
    JsonLine j;
    for (const auto& [key, value] : set) j.add(key, net::to_value(value));
    return j.str();
}

// The properties go in through raw() because props_json() already returns finished JSON text.
std::string player_json(const net::Player& p) {
    return JsonLine()
        .add("actor", p.actor_number)
        .add("nick", p.nick_name)
        .add("master", p.is_master_client)
        .add("local", p.is_local)
        .raw("properties", props_json(p.properties))
        .str();
}

std::string params_json(std::span<const net::NetValue> params) {
    std::string out = "[";
    for (std::size_t i = 0; i < params.size(); ++i) {
        // The separator goes before each element except the first, so an empty span gives "[]".
        if (i) out += ", ";
        out += value_to_json(net::to_value(params[i]));
    }
    return out + "]";
}

// "int:3", "float:1.5", "string:Dhil", "bool:true", "player:2", or a bare word: a whole
// number is an int, a number with a point a float, true/false a bool, anything else text.
std::optional<net::NetValue> typed_value(const std::string& type, const std::string& text) {
    // Text that does not fit its type, like an unknown type name, falls through to the empty
    // result at the end: "bool" with "yes" gives nothing.
    if (type == "int") {
        if (auto v = value_as<int>(Value(text))) return net::NetValue(*v);
    } else if (type == "float") {
        if (auto v = value_as<float>(Value(text))) return net::NetValue(*v);
    } else if (type == "string") {
        return net::NetValue(text);
    } else if (type == "bool") {
        // 1 and 0 count as bools only when the type is named; argument() tries int first, so a
        // bare 1 becomes an int.
        if (text == "true" || text == "1") return net::NetValue(true);
        if (text == "false" || text == "0") return net::NetValue(false);
    } else if (type == "player") {
        // The number is wrapped in a PlayerRef so that it travels as a reference to a player and
        // not as a plain int.
        if (auto v = value_as<int>(Value(text))) return net::NetValue(net::PlayerRef{*v});
    }
    return std::nullopt;
}

std::optional<net::NetValue> argument(const std::string& word) {
    // Only the first colon splits, so "string:a:b" is the text "a:b". When the part before it is
    // no known type, or the rest does not fit, the whole word goes on to the guesses below, which
    // is how text that merely contains a colon survives.
    if (const auto colon = word.find(':'); colon != std::string::npos) {
        if (auto v = typed_value(word.substr(0, colon), word.substr(colon + 1))) return v;
    }
    if (auto v = typed_value("int", word)) return v;
    // The point is required before a float is tried, so a word without one is not turned into a
    // number by whatever else the float parser accepts.
    if (word.find('.') != std::string::npos) {
        if (auto v = typed_value("float", word)) return v;
    }
    if (word == "true" || word == "false") return typed_value("bool", word);
    return net::NetValue(word);
}

}  // namespace

NetCommands::NetCommands(assembly::AssembledWorld& game, prefs::PrefStore& prefs,
                         const std::string& server, std::string data_folder,
                         std::function<void()> step)
    : game_(game),
      world_(game.world()),
      prefs_(prefs),
      data_folder_(std::move(data_folder)),
      step_(std::move(step)) {
    // The explicit address wins over the environment variable. With neither, no online client is
    // made here and the world keeps its offline one until the first connect.
    std::string text = server;
    if (text.empty()) {
        if (const char* env = std::getenv(net::kServerEnv)) text = env;
    }
    if (text.empty()) return;
    std::string why;
    // A bad address is logged and leaves configured_ empty and the offline client in place;
    // construction itself still completes.
    configured_ = net::parse_service_address(text, why);
    if (!configured_) {
        configuration_error_ = "bad server address " + text + ": " + why;
        log::error(configuration_error_);
        return;
    }
    // This only installs the client for the address. Connecting waits for cmd_connect().
    use_service(*configured_);
}

NetCommands::~NetCommands() {
    // The hooks were built on a reference to the online client, so they must go before it does.
    hooks_.reset();
    if (online_) {
        // The world is detached before the client is destroyed, or it would keep a dangling
        // pointer; it is left alone if it has since been given another client.
        if (&game_.net() == online_.get()) game_.use_net(nullptr);
        // Disconnecting comes before the reset because the disconnected handler reads online_ and
        // appends to events_, so both must still be there if it fires.
        online_->disconnect();
        online_.reset();
    }
    // The server goes last, so that the client can still close its connection to it.
    embedded_.reset();
}

net::NetClient& NetCommands::client() {
    // The cast gives both branches the type NetClient&, so the result refers to the client itself.
    return online_ ? static_cast<net::NetClient&>(*online_) : game_.offline_net();
}

// The json must be complete JSON text, since cmd_events() and cmd_wait() insert it unquoted.
void NetCommands::record(std::string kind, std::string json) {
    events_.push_back({std::move(kind), std::move(json), false});
}

void NetCommands::use_service(const net::ServiceAddress& address) {
    // A second call only changes the address. Building or subscribing again would record each
    // notification twice, and the world and the hooks hold on to the first client.
    if (online_) {
        online_->set_address(address);
        return;
    }
    net::EnetClientSettings settings;
    settings.address = address;
    online_ = std::make_unique<net::EnetNetClient>(world_, settings);
    net::EnetNetClient& c = *online_;
    // The world's views and every later lookup go to the real client from now on.
    game_.use_net(&c);
    hooks_ = std::make_unique<rooms::RoomEventHooks>(c, prefs_, world_.scenes());

    // The handlers capture this, which holds because this object owns the client and can be
    // neither copied nor moved.
    c.connected_to_master.subscribe([this] { record("connected", "{}"); });
    c.joined_lobby.subscribe([this] { record("joined-lobby", "{}"); });
    c.room_list_updated.subscribe([this](const std::vector<net::RoomInfo>& rooms) {
        std::vector<std::string> names;
        // A room that has gone is listed with a leading minus: a removed room "den" shows as
        // "-den".
        for (const auto& r : rooms) names.push_back(r.removed ? "-" + r.name : r.name);
        record("room-list", JsonLine().add("rooms", names).str());
    });
    c.joined_room.subscribe(
        [this] { record("joined", JsonLine().add("room", online_->room()->name).str()); });
    c.left_room.subscribe([this] { record("left-room", "{}"); });
    // Makes one handler per kind of failure. The kind is kept as a bare pointer, so pass string
    // literals, which live as long as the program.
    auto failure = [this](const char* kind) {
        return [this, kind](net::ErrorCode code, const std::string& text) {
            record(kind, JsonLine().add("code", net::error_name(code)).add("message", text).str());
        };
    };
    c.create_room_failed.subscribe(failure("create-failed"));
    c.join_room_failed.subscribe(failure("join-failed"));
    c.join_random_failed.subscribe(failure("random-failed"));
    c.service_error.subscribe(failure("error"));
    c.player_entered.subscribe([this](const net::Player& p) { record("entered", player_json(p)); });
    c.player_left.subscribe([this](const net::Player& p) { record("left", player_json(p)); });
    c.master_client_switched.subscribe(
        [this](const net::Player& p) { record("master", player_json(p)); });
    // Only the keys that changed are recorded; "net state" gives the full set.
    c.player_properties_changed.subscribe([this](const net::Player& p,
                                                 const net::PropertySet& changed) {
        record("player-props",
               JsonLine().add("actor", p.actor_number).raw("changed", props_json(changed)).str());
    });
    c.room_properties_changed.subscribe([this](const net::PropertySet& changed) {
        record("room-props", JsonLine().raw("changed", props_json(changed)).str());
    });
    c.rpc_received.subscribe([this](const net::RpcArgs& a) {
        record("call", JsonLine()
                           .add("view", a.view_id())
                           .add("name", a.name())
                           .add("sender", a.sender().actor_number)
                           .raw("params", params_json(a.values()))
                           .str());
    });
    c.disconnected.subscribe([this](net::DisconnectCause cause) {
        record("disconnected", JsonLine()
                                   .add("cause", net::cause_name(cause))
                                   .add("message", online_->last_error())
                                   .str());
    });
}

// Lends the session's frame step to the waiting loop. The condition may have side effects, as in
// cmd_wait(), because the loop stops at the first true.
bool NetCommands::wait_for(const std::function<bool()>& done, double seconds) {
    return run_frames_until(done, seconds, step_);
}

void NetCommands::run(const Words& w, std::vector<std::string>& out, std::string& error) {
    const std::string sub = w.size() > 1 ? w[1] : "";
    // These three come before the connection check: connect creates the connection, state also
    // describes the offline client, and events must stay readable after a connection has dropped.
    if (sub == "connect") return cmd_connect(w, out, error);
    if (sub == "state") return cmd_state(out);
    if (sub == "events") return cmd_events(out);
    if (!online_ || !online_->connected()) {
        // Known commands are named here so that a misspelt one falls through to the usage text
        // instead of being told to connect first.
        if (sub == "create" || sub == "join" || sub == "random" || sub == "leave" ||
            sub == "prop" || sub == "call" || sub == "wait") {
            error = "net " + sub + ": not connected (net connect first)";
            return;
        }
    }
    if (sub == "create" || sub == "join" || sub == "random") return cmd_enter(w, out, error);
    if (sub == "leave") return cmd_leave(out, error);
    if (sub == "prop") return cmd_prop(w, error);
    if (sub == "call") return cmd_call(w, error);
    if (sub == "wait") return cmd_wait(w, out, error);
    error = "usage: net connect|create|join|random|leave|state|prop|call|events|wait (see --help)";
}

void NetCommands::cmd_connect(const Words& w, std::vector<std::string>& out, std::string& error) {
    if (w.size() > 3) {
        error = "usage: net connect [HOST:PORT]";
        return;
    }
    // An address in the command beats the configured one, and the embedded server is used only
    // when there is neither.
    std::optional<net::ServiceAddress> address = configured_;
    if (w.size() == 3) {
        std::string why;
        address = net::parse_service_address(w[2], why);
        if (!address) {
            error = "net connect: bad address " + w[2] + ": " + why;
            return;
        }
    }
    if (!address) {
        // No service configured: the game's own, on loopback, for this run.
        if (!embedded_) {
            std::string why;
            embedded_ = server::EmbeddedServer::start_for_game(data_folder_, why);
            if (!embedded_) {
                error = "net connect: cannot start a server: " + why;
                return;
            }
        }
        address = net::parse_service_address(embedded_->address());
    }
    use_service(*address);
    net::EnetNetClient& c = *online_;
    if (c.connected()) c.disconnect();
    // The result is deliberately unused: after about a second at most, the new connection is tried
    // whatever state the old one is in.
    wait_for([&] { return c.state() == net::ClientState::Disconnected; }, 1.0);
    std::string nick = pref::MAIN_Player_NAME.get(prefs_);
    // The fallback name is used for this connection only and is not written to the store.
    if (nick.empty()) nick = "Player";
    c.connect(std::string(net::protocol::kGameVersion), nick);
    // Falling back to Disconnected also ends the wait, so a refusal is reported at once instead of
    // after the full timeout; the second test then tells the two endings apart. This needs
    // connect() to leave the Disconnected state before it returns, or the first check would end
    // the wait.
    if (!wait_for([&] { return c.connected() || c.state() == net::ClientState::Disconnected; },
                  kAnswerTimeout) ||
        !c.connected()) {
        error = "net connect: " + (c.last_error().empty() ? "no answer" : c.last_error());
        return;
    }
    out.push_back(JsonLine()
                      .add("net", "connected")
                      .add("server", address->text())
                      .add("nick", nick)
                      .add("embedded", embedded_ != nullptr && !configured_ && w.size() < 3)
                      .str());
}

void NetCommands::cmd_enter(const Words& w, std::vector<std::string>& out, std::string& error) {
    net::EnetNetClient& c = *online_;
    const std::string& sub = w[1];
    bool sent = false;
    bool failed = false;
    std::string failure;
    // These three handlers write to locals by reference, so they must be unsubscribed before the
    // function returns. Hence nothing below returns early until that is done; problems only set
    // error.
    const auto s1 = c.create_room_failed.subscribe([&](net::ErrorCode code, const std::string& m) {
        failed = true;
        failure = std::string(net::error_name(code)) + ": " + m;
    });
    const auto s2 = c.join_room_failed.subscribe([&](net::ErrorCode code, const std::string& m) {
        failed = true;
        failure = std::string(net::error_name(code)) + ": " + m;
    });
    const auto s3 = c.join_random_failed.subscribe([&](net::ErrorCode code, const std::string& m) {
        failed = true;
        failure = std::string(net::error_name(code)) + ": " + m;
    });
    if (sub == "create" && (w.size() == 3 || w.size() == 4)) {
        int max = 2;
        if (w.size() == 4) {
            const auto v = value_as<int>(Value(w[3]));
            // The limit is cast to an 8-bit number below, so values past 255 would wrap: 256 would
            // become 0.
            if (!v || *v < 0 || *v > 255) {
                error = "usage: net create ROOM [MAX]";
            } else {
                max = *v;
            }
        }
        // Skipped after a bad MAX, which leaves sent false and keeps the usage text as the error.
        if (error.empty()) {
            const auto options = rooms::game_room_options(static_cast<std::uint8_t>(max), true, 2,
                                                          500, rooms::creator_looks(prefs_));
            sent = c.create_room(w[2], options);
        }
    } else if (sub == "join" && w.size() == 3) {
        sent = c.join_room(w[2]);
    } else if (sub == "random" && w.size() == 2) {
        sent = c.join_random_room();
    } else {
        error = "usage: net create ROOM [MAX] | net join ROOM | net random";
    }
    if (sent) {
        // Ends on entering the room or on one of the failure handlers above; a timeout leaves both
        // false and is sorted out below.
        wait_for([&] { return c.in_room() || failed; }, kAnswerTimeout);
    } else if (error.empty()) {
        error = "net " + sub + ": not possible while " + std::string(net::state_name(c.state()));
    }
    // From here on the locals the handlers write to are no longer referenced, and returning is
    // allowed again.
    c.create_room_failed.unsubscribe(s1);
    c.join_room_failed.unsubscribe(s2);
    c.join_random_failed.unsubscribe(s3);
    if (!error.empty()) return;
    if (c.in_room()) {
        out.push_back(JsonLine()
                          .add("net", sub)
                          .add("room", c.room()->name)
                          .add("actor", c.local_player().actor_number)
                          .add("master", c.is_master_client())
                          .add("players", c.room()->player_count())
                          .str());
    } else if (sub == "random" && failed) {
        // Finding no room is an answer, not a fault: the game then creates one.
        out.push_back(JsonLine().add("net", sub).add("joined", false).add("reason", failure).str());
    } else {
        // Covers a refused create or join, and silence for any of the three. A random join that
        // times out also lands here, because failed is still false.
        error = "net " + sub + " failed: " + (failed ? failure : "no answer");
    }
}

void NetCommands::cmd_leave(std::vector<std::string>& out, std::string& error) {
    net::EnetNetClient& c = *online_;
    if (!c.leave_room()) {
        error = "net leave: not in a room";
        return;
    }
    // Being out of the room is not enough: the wait also lasts until the client has finished
    // leaving, so that the next command does not meet it halfway.
    if (!wait_for([&] { return !c.in_room() && c.state() != net::ClientState::Leaving; },
                  kAnswerTimeout)) {
        error = "net leave: no answer";
        return;
    }
    out.push_back(JsonLine().add("net", "left").str());
}

void NetCommands::cmd_state(std::vector<std::string>& out) {
    // client() rather than online_, so the command also answers while the world is still on the
    // offline client.
    net::NetClient& c = client();
    JsonLine j;
    j.add("net", "state").add("state", net::state_name(c.state()));
    j.add("online", online_ != nullptr);
    if (online_) j.add("server", online_->settings().address.text());
    // Null outside a room, which leaves the room fields out of the answer altogether.
    if (const net::Room* r = c.in_room() ? c.room() : nullptr) {
        std::string players = "[";
        for (std::size_t i = 0; i < r->players.size(); ++i) {
            if (i) players += ", ";
            players += player_json(r->players[i]);
        }
        players += "]";
        j.add("room", r->name)
            .add("actor", c.local_player().actor_number)
            .add("master", c.is_master_client())
            .add("open", r->is_open)
            .add("visible", r->is_visible)
            .raw("players", players)
            .raw("properties", props_json(r->properties));
    }
    if (online_) {
        j.add("server_time", Value(static_cast<float>(c.server_time())));
        if (!online_->last_error().empty()) j.add("last_error", online_->last_error());
    }
    out.push_back(j.str());
}

void NetCommands::cmd_prop(const Words& w, std::string& error) {
    // Counting "net" and "prop", a write has six words, as in "net prop room map string den". Only
    // the player form may have a seventh, the actor.
    const bool player = w.size() >= 6 && w[2] == "player";
    const bool room = w.size() == 6 && w[2] == "room";
    if ((!player && !room) || w.size() > 7) {
        error = "usage: net prop player|room KEY int|float|string|bool VALUE [ACTOR]";
        return;
    }
    // The type is mandatory here, so typed_value() is called directly and nothing is guessed from
    // the look of the text.
    const auto value = typed_value(w[4], w[5]);
    if (!value) {
        error = "net prop: " + w[5] + " is not of type " + w[4];
        return;
    }
    net::PropertySet change;
    change.set(w[3], *value);
    net::EnetNetClient& c = *online_;
    bool ok = false;
    if (room) {
        ok = c.set_room_properties(change);
    } else if (w.size() == 7) {
        const auto actor = value_as<int>(Value(w[6]));
        // An actor that is not a number leaves ok false without calling the client, and ends in
        // the same "not written" error.
        ok = actor && c.set_player_properties(net::PlayerRef{*actor}, change);
    } else {
        ok = c.set_local_player_properties(change);
    }
    // No frames are run here, so ok tells only what the client said at once. Success adds no
    // answer line.
    if (!ok) error = "net prop: not written (" + std::string(net::state_name(c.state())) + ")";
}

void NetCommands::cmd_call(const Words& w, std::string& error) {
    // Five words are the least, since a call may have no arguments: "net call 7 Hit others" is
    // complete.
    if (w.size() < 5) {
        error = "usage: net call VIEW NAME others|all|buffered ARGS...";
        return;
    }
    const auto view = value_as<int>(Value(w[2]));
    std::optional<net::RpcTarget> target;
    if (w[4] == "others") target = net::RpcTarget::Others;
    if (w[4] == "all") target = net::RpcTarget::All;
    if (w[4] == "buffered") target = net::RpcTarget::AllBuffered;
    // Any other target word leaves target empty, so it is caught here together with a view that is
    // not a positive number.
    if (!view || *view <= 0 || !target) {
        error = "usage: net call VIEW NAME others|all|buffered ARGS...";
        return;
    }
    std::vector<net::NetValue> params;
    // The arguments start at the sixth word: "net call 7 Hit others int:3 1.5" sends an int 3 and
    // a float 1.5.
    for (std::size_t i = 5; i < w.size(); ++i) {
        const auto v = argument(w[i]);
        if (!v) {
            error = "net call: bad argument " + w[i];
            return;
        }
        params.push_back(*v);
    }
    // Checked after parsing, so a malformed command gets its usage text even outside a room.
    if (!online_->in_room()) {
        error = "net call: not in a room";
        return;
    }
    online_->send_rpc(*view, w[3], *target, params);
}

void NetCommands::cmd_events(std::vector<std::string>& out) {
    std::string list = "[";
    for (std::size_t i = 0; i < events_.size(); ++i) {
        if (i) list += ", ";
        list += JsonLine().add("event", events_[i].kind).raw("data", events_[i].json).str();
    }
    list += "]";
    // Entries already taken by "net wait" were listed too. Once cleared, events can no longer be
    // waited for, so a script should wait before it reads the list.
    events_.clear();
    out.push_back(JsonLine().add("net", "events").raw("events", list).str());
}

void NetCommands::cmd_wait(const Words& w, std::vector<std::string>& out, std::string& error) {
    if (w.size() < 3 || w.size() > 4) {
        error = "usage: net wait EVENT [SECONDS]";
        return;
    }
    double seconds = kAnswerTimeout;
    if (w.size() == 4) {
        const auto s = value_as<double>(Value(w[3]));
        // Zero is allowed: the condition is tried before the clock, so an event already queued is
        // still found.
        if (!s || *s < 0) {
            error = "usage: net wait EVENT [SECONDS]";
            return;
        }
        seconds = *s;
    }
    // Each wait takes the next unread event of that kind.
    std::optional<Event> found;
    // A match marks the entry and copies it out but leaves it in the queue for "net events". With
    // two "entered" events queued, the first wait takes the older and the second the newer.
    const auto match = [&] {
        for (Event& e : events_) {
            if (e.kind == w[2] && !e.waited) {
                e.waited = true;
                found = e;
                return true;
            }
        }
        return false;
    };
    if (!wait_for(match, seconds)) {
        error = "net wait: no " + w[2] + " within " + std::to_string(seconds) + " s";
        return;
    }
    out.push_back(
        JsonLine().add("net", "event").add("event", found->kind).raw("data", found->json).str());
}

}  // namespace manja::sim
