#pragma once
// The multiplayer service the window connects to: the one configured (--server HOST:PORT or
// MANJA_SERVER), or else the game's own server, started on loopback for this run.

#include <memory>
#include <string>

namespace manja {
class World;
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

namespace manja::app {

class OnlineService {
  public:
    // Null, with `error` set, when the address is bad or no server could be started. The
    // game's own server keeps its accounts in `data_folder`, beside the saved progress.
    static std::unique_ptr<OnlineService> start(World& world, prefs::PrefStore& store,
                                                const std::string& configured,
                                                const std::string& data_folder, std::string& error);
    ~OnlineService();

    net::NetClient& client();
    // "HOST:PORT" of the service in use.
    const std::string& address() const { return address_; }
    bool embedded() const { return embedded_ != nullptr; }
    // The port of the game's own accounts service, 0 when the server is not the game's own.
    int accounts_port() const;

  private:
    OnlineService() = default;
    std::unique_ptr<server::EmbeddedServer> embedded_;
    std::unique_ptr<net::EnetNetClient> client_;
    std::unique_ptr<rooms::RoomEventHooks> hooks_;
    std::string address_;
};

}  // namespace manja::app
