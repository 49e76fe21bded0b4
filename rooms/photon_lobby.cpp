// The lobby's room list with its invented offline entries, the room form's drop-downs, and the
// wait for an opponent with what happens when it runs out.

#include <cmath>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "rooms/photon_manager.hpp"
#include "rooms/player_list_custom.hpp"
#include "rooms/room_keys.hpp"
#include "rooms/room_list_entry.hpp"
#include "rooms/room_texts.hpp"
#include "state/pref_keys.hpp"

namespace manja::rooms {

namespace {

// Limits a count to what a byte holds, so 300 becomes 255 instead of wrapping to 44.
std::uint8_t as_byte(int n) {
    return static_cast<std::uint8_t>(std::clamp(n, 0, 255));
}

}  // namespace

// An index outside the list leaves the earlier choice as it was.
void PhotonManager::playerSelectDropDownValue(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < selectPlayerList.size())
        selectMaxPlayer = selectPlayerList[static_cast<std::size_t>(index)];
}

void PhotonManager::TimeSelectDropDownValue(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < selectTimeList.size())
        selectedTime = selectTimeList[static_cast<std::size_t>(index)];
}

void PhotonManager::PingDropDownValue(int index) {
    log::info("Ping index : " + std::to_string(index));
    if (index >= 0 && static_cast<std::size_t>(index) < selectPingList.size())
        selectedPing = selectPingList[static_cast<std::size_t>(index)];
}

// Room list ---------------------------------------------------------------------------------

void PhotonManager::OnRoomListUpdate(const std::vector<net::RoomInfo>& rooms) {
    // roonInfo holds just the rooms of this update, while cachedRoomList carries over from one
    // update to the next.
    roonInfo.clear();
    for (const auto& r : rooms) {
        if (!r.removed) roonInfo.push_back(r);
    }
    // The order matters: old rows go first, the cache takes in the changes, and real rooms are
    // listed before the offline ones, which skip names already taken.
    ClearRoomListView();
    UpdateCachedRoomList(rooms);
    UpdateRoomListView();
    createOfflineRandomRoomList();
}

void PhotonManager::OnLeftLobby() {
    cachedRoomList.clear();
    ClearRoomListView();
}

// Destroyed rows can stay children of the content for a while, which is why stack_room_list()
// skips those with a pending destroy. The map is emptied at once, so no entry points at a dying
// row.
void PhotonManager::ClearRoomListView() {
    for (auto& [name, entry] : roomListEntries) {
        if (entry) world().destroy(entry->game_object());
    }
    roomListEntries.clear();
}

// A room that is closed, hidden or removed leaves the cache; erasing a name that is not there does
// nothing.
void PhotonManager::UpdateCachedRoomList(const std::vector<net::RoomInfo>& rooms) {
    for (const auto& r : rooms) {
        log::info("Room Code : " + r.name + " MMMMM : " + RoomCode);
        if (r.is_open && r.is_visible && !r.removed)
            cachedRoomList.insert_or_assign(r.name, r);
        else
            cachedRoomList.erase(r.name);
    }
}

// Null when there is no list to put the row in or the template gives no entry component; the
// callers then stop adding rows.
RoomListEntryPrefab* PhotonManager::make_room_entry() {
    if (!RoomListContent) return nullptr;
    GameObject* o = world().instantiate(kRoomEntryTemplate, Vec3(0), Quat(1, 0, 0, 0),
                                        &RoomListContent->transform());
    if (!o) return nullptr;
    o->transform().set_local_scale(Vec3(1));
    auto* e = o->get_component<RoomListEntryPrefab>();
    if (e) e->manager = this;
    return e;
}

// Needs an emptied view: writing over an entry in roomListEntries would leave its old row on
// screen with nothing to destroy it by.
void PhotonManager::UpdateRoomListView() {
    for (const auto& [name, info] : cachedRoomList) {
        RoomListEntryPrefab* e = make_room_entry();
        if (!e) return;
        e->Initialize(name, as_byte(info.player_count), info.max_players,
                      info.properties.get_int(kRoomTimeMinutesProp),
                      info.properties.get_int(kRoomMaxPingProp));
        e->mode = Mode::online;
        roomListEntries[name] = e;
    }
    stack_room_list();
}

// Can run again without doubling rows, since names already listed are skipped. Each entry shows
// one player out of totalPlayer, and all share serverTime and serverPing, which start() sets
// before its call.
void PhotonManager::createOfflineRandomRoomList() {
    for (const std::string& name : randomFiveRooms) {
        // A real room of the same name keeps its place in the list.
        if (roomListEntries.contains(name)) continue;
        RoomListEntryPrefab* e = make_room_entry();
        if (!e) return;
        e->Initialize(name, 1, as_byte(totalPlayer), serverTime, serverPing);
        e->mode = Mode::offline;
        roomListEntries[name] = e;
    }
    stack_room_list();
}

void PhotonManager::stack_room_list() {
    if (!RoomListContent) return;
    // Rows go down from the top: with a row height of 80, three rows stand at 0, -80 and -160 and
    // the content becomes 240 high.
    float y = 0;
    for (Transform* child : RoomListContent->transform().children()) {
        auto* rt = child->game_object().get_component<ui::RectTransform>();
        if (!rt || child->game_object().get_component<RoomListEntryPrefab>() == nullptr) continue;
        if (child->game_object().destroy_pending()) continue;
        rt->anchored_position = {0, -y};
        y += room_row_height;
    }
    RoomListContent->size_delta.y = y;
}

void PhotonManager::join_listed_room(RoomListEntryPrefab& entry) {
    prefs::PrefStore& s = store();
    // An offline entry and a full room both lead to an offline game, so the player is not turned
    // away.
    if (entry.mode == Mode::offline || entry.full()) {
        offline_from_list();
        return;
    }
    net::NetClient* c = client();
    if (!c) return;
    if (c->in_lobby()) c->leave_lobby();
    write_local_looks();
    // Set ahead of the request and taken back when join_room() returns false, as no join is under
    // way then.
    listed_join_ = true;
    if (!c->join_room(entry.roomName)) {
        // Not on the master server (still in a room, or the connection is down).
        listed_join_ = false;
        offline_from_list();
        return;
    }
    (void)s;
    show(createJoin, false);
    show(playerList, true);
}

void PhotonManager::offline_from_list() {
    prefs::PrefStore& s = store();
    // Stored before customRooms() starts the offline game.
    pref::OFFLINE_ROOM_JOIN.set(s, 1);
    show(createJoin, false);
    show(playerList, true);
    customRooms(pref::MAIN_Player_NAME.get(s), pref::Selected_Avtar_ID.get(s),
                pref::IND_PAK_MODE_SELECT.get(s));
}

// Wait for an opponent ----------------------------------------------------------------------

void PhotonManager::update_wait_for_opponent() {
    if (!joinTimerStart) return;
    // The text changes once a second; built only then, so the wait allocates nothing per frame.
    const int seconds = static_cast<int>(joinTimeValue);
    if (joinTimeShow && seconds != shown_wait_seconds_) {
        shown_wait_seconds_ = seconds;
        joinTimeShow->set_text(wait_for_text(seconds));
    }
    joinTimeValue -= static_cast<float>(world().delta_time());
    if (joinTimeValue > 0) return;
    // Cleared before wait_expired(), so one wait runs out once. The -1 matches no remaining
    // second, so the next wait writes its text even if it starts at the number shown last.
    joinTimerStart = false;
    shown_wait_seconds_ = -1;
    if (joinTimeShow) joinTimeShow->set_text("");
    wait_expired();
}

// Our own room is never the pick, and we leave it before going anywhere else: staying in it
// would leave a ghost room in the lobby and make the next join fail.
void PhotonManager::wait_expired() {
    std::vector<RoomListEntryPrefab*> picks;
    for (auto& [name, entry] : roomListEntries) {
        // Offline and full entries are picked too; online_pick is false for them, and the wait
        // ends in an offline game.
        if (entry && name != own_room_) picks.push_back(entry);
    }
    net::NetClient* c = client();
    const bool in_own_room = c && c->in_room();
    // Closed before leaving, and whichever way the pick went.
    if (in_own_room) close_room(*c);
    RoomListEntryPrefab* pick = picks.empty()
                                    ? nullptr
                                    : picks[static_cast<std::size_t>(world().random().range(
                                          0, static_cast<int>(picks.size())))];
    const bool online_pick = pick && pick->mode == Mode::online && !pick->full();
    if (online_pick && in_own_room) {
        // The join has to wait until the room is left. The name is kept rather than the row,
        // because a room list update in between destroys the rows.
        join_after_leave_ = pick->roomName;
        c->leave_room();
        return;
    }
    if (in_own_room) c->leave_room();
    // An online pick gets here only when we were not in a room, so the join can be asked for at
    // once.
    if (online_pick)
        join_listed_room(*pick);
    else
        offline_from_list();
}

}  // namespace manja::rooms
