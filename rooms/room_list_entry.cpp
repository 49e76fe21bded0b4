/*
 * Fills one row of the lobby list and passes a press on it to the room manager. Initialize has to
 * run while the entry already sits in the list, since a full room is taken out of its parent and
 * put back by a short sequence.
 */
#include "rooms/room_list_entry.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "rooms/photon_manager.hpp"
#include "state/pref_keys.hpp"

namespace manja::rooms {

void RoomListEntryPrefab::Initialize(const std::string& name, std::uint8_t currentPlayers,
                                     std::uint8_t maxPlayers, int Time, int maxPingMs) {
    roomName = name;
    // Room names come from other players: shown as typed, never read as markup.
    if (roomNameText) {
        roomNameText->rich_text = false;
        roomNameText->set_text(name);
    }
    if (PlayersNumber)
        PlayersNumber->set_text(std::to_string(currentPlayers) + " / " +
                                std::to_string(maxPlayers));
    if (TimeText) TimeText->set_text(std::to_string(Time) + " <size=25>min</size>");
    if (maxPing) maxPing->set_text(std::to_string(maxPingMs) + "Ms");
    // Stored before full() is asked, because it compares these two: 2 of 2 is full, 1 of 2 is not.
    thisCurrentPlayer = currentPlayers;
    maxCurrentPlayer = maxPlayers;
    if (!full()) return;
    // A full room goes after every other entry: out of the list and back in, a moment later.
    Transform* content = transform().parent();
    if (!content) return;
    // From here on parent() no longer gives the list, so the sequence is handed content to find
    // its way back.
    transform().set_parent(content->parent(), false);
    start_sequence(Wait_Sorting_Room_List(content));
}

Sequence RoomListEntryPrefab::Wait_Sorting_Room_List(Transform* content) {
    co_await wait_seconds(0.001);
    transform().set_parent(content, false);
    log::info("Sorting....");
    // Restacking waits until the entry is back in the list.
    if (manager) manager->stack_room_list();
}

void RoomListEntryPrefab::start() {
    if (joinRoomButton) joinRoomButton->bind([this] { onButtonClick(); });
}

void RoomListEntryPrefab::onButtonClick() {
    if (manager) manager->join_listed_room(*this);
}

void RoomListEntryPrefab::BT_Offline_Room_Join() {
    // Set before the load is requested, so the flag is already stored when the next scene starts.
    pref::OFFLINE_ROOM_JOIN.set(world().services().get<prefs::PrefStore>(), 1);
    world().scenes().load("Loading");
}

}  // namespace manja::rooms
