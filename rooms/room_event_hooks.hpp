#pragma once
// The two events of the multiplayer service the game handles in every scene, turned into
// store flags for the match manager and the waiting room: another player entered the room
// ("Connnected"), another player left it (the departure record in the online match, with the
// room then closed; "ChangeMasterPosition" on the home screen).

#include "platform/core/signal.hpp"

namespace manja {
class SceneManager;
}
namespace manja::prefs {
class PrefStore;
}
namespace manja::net {
class NetClient;
struct Player;
}  // namespace manja::net

namespace manja::rooms {

class RoomEventHooks {
  public:
    static constexpr const char* kOnlineScene = "PlayArea_IND_Online";
    static constexpr const char* kHomeScene = "HomeScreen";

    // Listens to `client` until destroyed; all three must outlive it.
    RoomEventHooks(net::NetClient& client, prefs::PrefStore& store, const SceneManager& scenes);
    ~RoomEventHooks();
    RoomEventHooks(const RoomEventHooks&) = delete;
    RoomEventHooks& operator=(const RoomEventHooks&) = delete;

    void on_player_entered(const net::Player& player);
    void on_player_left(const net::Player& player);

  private:
    net::NetClient& client_;
    prefs::PrefStore& store_;
    const SceneManager& scenes_;
    SubscriptionId entered_ = 0;
    SubscriptionId left_ = 0;
};

}  // namespace manja::rooms
