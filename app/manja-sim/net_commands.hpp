#pragma once
// The driver's "net" commands: connect to a multiplayer service (a given one, or one started
// inside the driver on loopback), enter and leave rooms, write properties, send remote calls
// and read back what the service told this client. Commands that ask the service something
// run frames, paced in real time, until the answer is in.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/service_address.hpp"

namespace manja {
class World;
namespace assembly {
class AssembledWorld;
}
namespace prefs {
class PrefStore;
}
namespace net {
class NetClient;
class EnetNetClient;
}  // namespace net
namespace rooms {
class RoomEventHooks;
}
namespace server {
class EmbeddedServer;
}
}  // namespace manja

namespace manja::sim {

class NetCommands {
  public:
    using Words = std::vector<std::string>;

    // The world's offline client serves until a service is chosen; `server` is --server
    // (empty: the MANJA_SERVER environment variable, else a server embedded on demand). `step`
    // runs one frame of the session.
    NetCommands(assembly::AssembledWorld& game, prefs::PrefStore& prefs, const std::string& server,
                std::function<void()> step);
    ~NetCommands();
    NetCommands(const NetCommands&) = delete;
    NetCommands& operator=(const NetCommands&) = delete;

    // The client the world uses now.
    net::NetClient& client();
    // Runs "net ..."; answers go to `out`, a failure to `error`.
    void run(const Words& w, std::vector<std::string>& out, std::string& error);

  private:
    void use_service(const net::ServiceAddress& address);
    bool wait_for(const std::function<bool()>& done, double seconds);
    void record(std::string kind, std::string json);

    void cmd_connect(const Words& w, std::vector<std::string>& out, std::string& error);
    void cmd_enter(const Words& w, std::vector<std::string>& out, std::string& error);
    void cmd_leave(std::vector<std::string>& out, std::string& error);
    void cmd_state(std::vector<std::string>& out);
    void cmd_prop(const Words& w, std::string& error);
    void cmd_call(const Words& w, std::string& error);
    void cmd_events(std::vector<std::string>& out);
    void cmd_wait(const Words& w, std::vector<std::string>& out, std::string& error);

    assembly::AssembledWorld& game_;
    World& world_;
    prefs::PrefStore& prefs_;
    std::function<void()> step_;
    std::optional<net::ServiceAddress> configured_;
    std::string configuration_error_;
    std::unique_ptr<server::EmbeddedServer> embedded_;
    std::unique_ptr<net::EnetNetClient> online_;
    std::unique_ptr<rooms::RoomEventHooks> hooks_;

    struct Event {
        std::string kind;
        std::string json;
        bool waited = false;  // already answered a "net wait"
    };
    std::deque<Event> events_;  // notifications not yet read by "net events"
};

}  // namespace manja::sim
