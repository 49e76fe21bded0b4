// The room manager's life: creation and start, the service's notifications, the connection
// and its watch.

#include "rooms/photon_manager.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/net/protocol/wire_constants.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "rooms/player_list_custom.hpp"
#include "rooms/player_name.hpp"
#include "rooms/room_names.hpp"
#include "state/pref_keys.hpp"

namespace manja::rooms {

namespace {

// Gives a usable value for any index: the first option when it is out of range, and 0 when there
// are no options.
int option_at(const std::vector<int>& options, int index) {
    if (options.empty()) return 0;
    if (index < 0 || static_cast<std::size_t>(index) >= options.size()) return options.front();
    return options[static_cast<std::size_t>(index)];
}

}  // namespace

// Instance may belong to another world, so it counts only when its world is `w`; otherwise the
// world is searched.
PhotonManager* PhotonManager::of(World& w) {
    if (Instance && &Instance->world() == &w) return Instance;
    return w.find_object_of_type<PhotonManager>();
}

// May be null, and may change while the manager lives, so it is looked up at each use instead of
// being kept.
net::NetClient* PhotonManager::client() const {
    return world().services().find<net::NetClient>();
}

prefs::PrefStore& PhotonManager::store() const {
    return world().services().get<prefs::PrefStore>();
}

int PhotonManager::language() const {
    return pref::SELECTED_LANGUAGE.get(store());
}

void PhotonManager::show(GameObject* o, bool on) const {
    if (o) o->set_active(on);
}

void PhotonManager::show_message(std::string_view text) {
    if (Valid_info_TXT) Valid_info_TXT->set_text(text);
    show(Valid_Info_Dialog, true);
}

void PhotonManager::BT_Close_Info() {
    show(Valid_Info_Dialog, false);
}

// Lifecycle ---------------------------------------------------------------------------------

void PhotonManager::awake() {
    if (net::NetClient* c = client()) c->set_automatically_sync_scene(true);
    if (PlayerDropdown) {
        PlayerDropdown->bind([this](int i) { playerSelectDropDownValue(i); });
        // Takes the value the drop-down already has, so the selection is set even if the player
        // never touches it.
        selectMaxPlayer = option_at(selectPlayerList, PlayerDropdown->value());
    }
    if (TimeDropdown) {
        TimeDropdown->bind([this](int i) { TimeSelectDropDownValue(i); });
        selectedTime = option_at(selectTimeList, TimeDropdown->value());
    }
    if (PingDropdown) {
        PingDropdown->bind([this](int i) { PingDropDownValue(i); });
        selectedPing = option_at(selectPingList, PingDropdown->value());
    }
    // The first manager to wake keeps Instance. The room names must exist before start(), which
    // lists them.
    if (!Instance) Instance = this;
    randomFiveRooms = randomRoomNamesGenerate(world().random());
}

void PhotonManager::start() {
    Random& random = world().random();
    Envi_Random_Val = random.range(0, 3);
    BT_Create_Room();
    FB_Request_Accept_Join = false;
    // These three values describe the offline rooms and must be set before
    // createOfflineRandomRoomList() at the end of start().
    serverTime = option_at(selectTimeList, 0);
    serverPing =
        option_at(selectPingList, random.range(0, static_cast<int>(selectPingList.size())));
    totalPlayer = option_at(selectPlayerList, 0);
    // Subscribes before connect_under() below, so the notifications of that connection reach the
    // manager.
    subscribe_to(client());

    prefs::PrefStore& s = store();
    const std::string name = pref::MAIN_Player_NAME.get(s);
    if (!name.empty()) {
        if (PlayerNameInput) PlayerNameInput->set_text_without_notify(name);
        if (PlayerNameInput_Setting) PlayerNameInput_Setting->set_text_without_notify(name);
        connect_under(name);
    }
    // Done once per store: 0 means the default avatar has not been written, and the nonzero mark
    // keeps later starts from replacing the player's choice.
    if (pref::Avtar_DEFAULT_VALUE_SET_ONETIME.get(s) == 0) {
        pref::Selected_Avtar_ID.write_initial(s);
        pref::Avtar_DEFAULT_VALUE_SET_ONETIME.set(s, 100);
    }
    Avtar_ID = pref::Selected_Avtar_ID.get(s);
    // IDs count from 1, so ID 3 is slot 2. ID 0 becomes a huge unsigned number and fails the size
    // check like any other ID out of range.
    const auto glow = static_cast<std::size_t>(Avtar_ID - 1);
    if (glow >= Avtar_Glow_FirstRun.size() || !Avtar_Glow_FirstRun[glow] ||
        !Avtar_Glow_FirstRun[glow]->active_self())
        BT_Avtar_Index_SET(Avtar_ID);
    // Also makes the first connection when no name was stored at start: ReConnectPhoton() reads
    // the name afresh on each check.
    invoke_repeating([this] { CheckConnection(); }, 1, 1);
    createOfflineRandomRoomList();
}

void PhotonManager::update() {
    // The driver may swap the world's client (an offline one for a real one); follow it.
    if (client() != subscribed_) subscribe_to(client());
    update_wait_for_opponent();
}

void PhotonManager::on_destroy() {
    // The handlers capture `this`, so they must be off the client before the manager is gone.
    unsubscribe();
    if (Instance == this) Instance = nullptr;
}

void PhotonManager::subscribe_to(net::NetClient* c) {
    // Dropping the old handlers first keeps a repeated call from registering them twice. A null
    // client is remembered too, so update() does not come back here every frame.
    unsubscribe();
    subscribed_ = c;
    if (!c) return;
    // A swapped-in client has not had this setting from awake().
    c->set_automatically_sync_scene(true);
    // The order is fixed: unsubscribe() finds each handler by its index here. A new subscription
    // needs its own line there and a new count in the size check, or none of them is removed.
    subs_ = {
        c->connected_to_master.subscribe([this] { OnConnectedToMaster(); }),
        c->room_list_updated.subscribe(
            [this](const std::vector<net::RoomInfo>& r) { OnRoomListUpdate(r); }),
        c->left_lobby.subscribe([this] { OnLeftLobby(); }),
        c->join_random_failed.subscribe(
            [this](net::ErrorCode e, const std::string& m) { OnJoinRandomFailed(e, m); }),
        c->join_room_failed.subscribe(
            [this](net::ErrorCode e, const std::string& m) { OnJoinRoomFailed(e, m); }),
        c->create_room_failed.subscribe(
            [this](net::ErrorCode e, const std::string& m) { OnCreateRoomFailed(e, m); }),
        c->joined_room.subscribe([this] { OnJoinedRoom(); }),
        c->player_entered.subscribe([this](const net::Player& p) { OnPlayerEnteredRoom(p); }),
        c->player_left.subscribe([this](const net::Player& p) { OnPlayerLeftRoom(p); }),
        c->master_client_switched.subscribe(
            [this](const net::Player& p) { OnMasterClientSwitched(p); }),
        c->left_room.subscribe([this] { OnLeftRoom(); }),
        c->player_properties_changed.subscribe(
            [this](const net::Player& p, const net::PropertySet& ch) {
                OnPlayerPropertiesUpdate(p, ch);
            }),
    };
}

// Only a client the world still offers is known to be alive; one it has dropped (the driver
// swaps clients as it shuts down) may be gone already.
void PhotonManager::unsubscribe() {
    if (subscribed_ && subscribed_ == client() && subs_.size() == 12) {
        net::NetClient& c = *subscribed_;
        c.connected_to_master.unsubscribe(subs_[0]);
        c.room_list_updated.unsubscribe(subs_[1]);
        c.left_lobby.unsubscribe(subs_[2]);
        c.join_random_failed.unsubscribe(subs_[3]);
        c.join_room_failed.unsubscribe(subs_[4]);
        c.create_room_failed.unsubscribe(subs_[5]);
        c.joined_room.unsubscribe(subs_[6]);
        c.player_entered.unsubscribe(subs_[7]);
        c.player_left.unsubscribe(subs_[8]);
        c.master_client_switched.unsubscribe(subs_[9]);
        c.left_room.unsubscribe(subs_[10]);
        c.player_properties_changed.unsubscribe(subs_[11]);
    }
    // The tokens are dropped even when the client was not touched, since they mean nothing to the
    // next one.
    subs_.clear();
    subscribed_ = nullptr;
}

// Connection --------------------------------------------------------------------------------

void PhotonManager::connect_under(const std::string& name) {
    net::NetClient* c = client();
    const std::string nick = clean_player_name(name);
    if (!c || nick.empty()) return;
    // The name is set in any state, but connect() is called only when disconnected, so an attempt
    // under way is not started again.
    c->set_nick_name(nick);
    if (c->state() == net::ClientState::Disconnected)
        c->connect(std::string(net::protocol::kGameVersion), nick);
}

void PhotonManager::CheckConnection() {
    const auto* d = world().services().find<device::Device>();
    // Without a device service the network counts as reachable, and the client's state alone
    // decides.
    const bool reachable = !d || device::reachable(d->internet_reachability());
    net::NetClient* c = client();
    if (!reachable || !c || !c->connected()) ReConnectPhoton();
}

void PhotonManager::ReConnectPhoton() {
    net::NetClient* c = client();
    // Stops while the client is connected, so lost reachability alone does not restart a live
    // connection.
    if (!c || c->connected()) return;
    const std::string name = pref::MAIN_Player_NAME.get(store());
    if (!name.empty()) connect_under(name);
}

// random_pending_ is cleared as it is read, so a later reconnect does not repeat the button press.
void PhotonManager::OnConnectedToMaster() {
    log::info("Connnect To Master");
    // The online button pressed while connecting goes on now.
    if (std::exchange(random_pending_, false)) SkipUserName();
}

void PhotonManager::OnRoomListButtonClicked() {
    net::NetClient* c = client();
    // Skipped when already in the lobby, so pressing the button again sends no second request.
    if (c && !c->in_lobby()) c->join_lobby();
}

}  // namespace manja::rooms
