/*
 * Picks a multiplayer server, connects a client object to its address and ties room events to the
 * store and scenes. The address comes from the configured text, then the environment variable, and
 * last from a server started here; all three go through the same parser.
 */
#include "app/manja/online_service.hpp"

#include <cstdlib>

#include "platform/core/world.hpp"
#include "platform/net/enet_net_client.hpp"
#include "platform/net/service_address.hpp"
#include "rooms/room_event_hooks.hpp"
#include "server/embedded_server.hpp"

namespace manja::app {

std::unique_ptr<OnlineService> OnlineService::start(World& world, prefs::PrefStore& store,
                                                    const std::string& configured,
                                                    const std::string& data_folder,
                                                    std::string& error) {
    std::unique_ptr<OnlineService> s(new OnlineService());
    std::string wanted = configured;
    if (wanted.empty()) {
        // A variable that is set but empty counts as unset and leads to the embedded server.
        if (const char* env = std::getenv(net::kServerEnv)) wanted = env;
    }
    if (wanted.empty()) {
        s->embedded_ = server::EmbeddedServer::start_for_game(data_folder, error);
        if (!s->embedded_) return nullptr;
        wanted = s->embedded_->address();
    }
    std::string why;
    const auto address = net::parse_service_address(wanted, why);
    if (!address) {
        error = "bad server address " + wanted + ": " + why;
        return nullptr;
    }
    s->address_ = wanted;
    net::EnetClientSettings settings;
    settings.address = *address;
    s->client_ = std::make_unique<net::EnetNetClient>(world, settings);
    s->hooks_ = std::make_unique<rooms::RoomEventHooks>(*s->client_, store, world.scenes());
    return s;
}

OnlineService::~OnlineService() {
    // Users go before what they use: the hooks hold the client, and the client disconnects while
    // the embedded server is still there. The client is null when start() gave up early.
    hooks_.reset();
    if (client_) client_->disconnect();
    client_.reset();
    embedded_.reset();
}

int OnlineService::accounts_port() const {
    return embedded_ ? embedded_->accounts_port() : 0;
}

net::NetClient& OnlineService::client() {
    return *client_;
}

}  // namespace manja::app
