/*
 * Shows a friend's challenge and carries out the player's answer. showInvitationDialog keeps the
 * room in `roomName` until a button calls hideDialog with "accepted" or "rejected". hideDialog
 * shows the expired message if the player already sits in a room, and otherwise lets JoinRoom act
 * on the answer.
 */
#include "social/photon_chat_listener.hpp"

#include "platform/core/world.hpp"
#include "platform/net/net_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/text.hpp"
#include "rooms/photon_manager.hpp"
#include "social/social_texts.hpp"
#include "state/sound_manager.hpp"

namespace manja::social {

// `Instance` is shared by the whole process, so it counts only when it belongs to the world asked
// about; otherwise that world is searched.
PhotonChatListener* PhotonChatListener::of(World& w) {
    if (Instance && &Instance->world() == &w) return Instance;
    return w.find_object_of_type<PhotonChatListener>(true);
}

void PhotonChatListener::awake() {
    Instance = this;
}

void PhotonChatListener::on_destroy() {
    // If another listener has awoken since, `Instance` points to that one and must stay.
    if (Instance == this) Instance = nullptr;
}

void PhotonChatListener::showInvitationDialog(const std::string&, const std::string& name,
                                              const std::string& room, const std::string&) {
    // Flags left by an earlier invitation are cleared before the new one is shown.
    leftRoom = false;
    Joined = false;
    if (rejectButton) rejectButton->set_active(true);
    if (acceptButton) acceptButton->set_active(true);
    if (okButton) okButton->set_active(false);
    roomName = room;
    type = "invited";
    const int language = world().services().get<prefs::PrefStore>().get_int("SELECTED_LANGUAGE");
    // The scene gives a plain text, so the name shows as typed, never read as markup.
    if (text) text->set_text(name + std::string(kInvitedYou.in(language)));
    if (dialog) dialog->set_active(true);
    if (auto* sound = state::sound_object(world())) sound->BT_CLICK_Sound();
}

void PhotonChatListener::hideDialog(const std::string& a) {
    if (auto* sound = state::sound_object(world())) sound->BT_CLICK_Sound();
    net::NetClient* c = world().services().find<net::NetClient>();
    // Without a net client the player counts as being in no room, and the answer goes on to
    // JoinRoom.
    if (c && c->in_room()) {
        if (auto* rooms = rooms::PhotonManager::of(world())) {
            const int language =
                world().services().get<prefs::PrefStore>().get_int("SELECTED_LANGUAGE");
            rooms->show_message(kChallengeExpired.in(language));
        }
    } else {
        JoinRoom(a);
    }
    if (dialog) dialog->set_active(false);
}

void PhotonChatListener::JoinRoom(const std::string& a) {
    if (a != "accepted") return;
    if (auto* rooms = rooms::PhotonManager::of(world())) {
        rooms->Accept_Challenge(roomName);
        // Set once the room has been handed to the manager, whatever comes of the join; without a
        // manager it stays false.
        Joined = true;
    }
}

}  // namespace manja::social
