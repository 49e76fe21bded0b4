// In a room: the waiting-room list as players come and go, the environment agreement, the
// ready check, the start countdown, and the offline room that stands in for a missing opponent.

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "rooms/photon_manager.hpp"
#include "rooms/player_list_custom.hpp"
#include "rooms/room_keys.hpp"
#include "rooms/room_names.hpp"
#include "rooms/room_texts.hpp"
#include "rooms/score_extensions.hpp"
#include "state/pref_keys.hpp"

namespace manja::rooms {

// Builds one entry per player when a room is joined or entered, keeps it in playerListEntries
// under the actor number, and destroys it when that player or the local one leaves. A property
// change leads to CheckPlayersReady, which can be true on the master alone, and from there to
// start_countdown. That countdown looks for two players before the scene loads; the offline one,
// started by customRooms with a drawn opponent, loads it without a check. Both count in
// startWait_Time, so it must be back at 3 before either starts.
PlayerListCustom* PhotonManager::make_player_entry() {
    if (!PlayerListPanel) return nullptr;
    GameObject* o =
        world().instantiate(kPlayerEntryTemplate, Vec3(0), Quat(1, 0, 0, 0), PlayerListPanel);
    if (!o) return nullptr;
    o->transform().set_local_scale(Vec3(1));
    auto* e = o->get_component<PlayerListCustom>();
    if (e) e->manager = this;
    return e;
}

void PhotonManager::show_start_button(bool on) {
    if (StartButton) StartButton->game_object().set_active(on);
}

// The entry's side follows the master role, not who is local: the master keeps the template's
// position, the other player gets it mirrored. The wait for an opponent is switched here too. When
// the local player joins as second and the master is listed first, the master's entry starts the
// wait and the player's own entry stops it again.
void PhotonManager::place_entry(PlayerListCustom& entry, const net::Player& p, bool arriving) {
    auto* rt = entry.get_component<ui::RectTransform>();
    if (p.is_master_client) {
        log::info("Master Player 1 : " + std::to_string(entry.ownerId));
        if (Wait_Join_Demo_Player) {
            show(Wait_Join_Demo_Player, true);
            // Private rooms wait without a limit. A master who arrives while we are already in the
            // room does not start the wait either.
            if (!private_Room && !arriving) joinTimerStart = true;
        }
        if (rt) right = rt->anchored_position;
        entry.play_animation("player_come_left");
    } else {
        log::info("Master Player 2 : " + std::to_string(entry.ownerId));
        if (Wait_Join_Demo_Player) show(Wait_Join_Demo_Player, false);
        joinTimerStart = false;
        if (rt) {
            // Mirrors the template's x, so -450 becomes 450 while y stays; the entry must still be
            // at its template position here.
            rt->anchored_position.x = -rt->anchored_position.x;
            left = rt->anchored_position;
        }
        entry.play_animation("player_come_right");
    }
}

void PhotonManager::OnJoinedRoom() {
    net::NetClient* c = client();
    if (!c || !c->room()) return;
    Is_Room_Found = true;
    creating_ = Creating::None;
    create_attempts_ = 0;
    listed_join_ = false;
    const net::Room& room = *c->room();
    // Only a master who is alone counts as waiting in a room of his own; joining someone else's
    // room leaves this empty.
    own_room_ = c->local_player().is_master_client && room.player_count() == 1 ? room.name : "";
    open_online_canvas();
    if (private_Room && Join_Private) {
        show(Private_Room_Panel, false);
        show(Room_Code_Display, false);
        show(Private_Room_BG, true);
        show(playerList, true);
        show(Friends_Button, false);
    }
    if (FB_Request_Accept_Join) {
        prefs::PrefStore& s = store();
        pref::ONLINE_MODE.set(s, 1);
        pref::MODE_SELECT.set(s, 1);
        pref::OFFLINE_ROOM_JOIN.set(s, 0);
        // Used up here, so a later failed join is not reported as an expired challenge.
        FB_Request_Accept_Join = false;
        show(Private_Room_BG, true);
        show(Room_Code_Display, false);
        show(Friends_Button, false);
        show(playerList, true);
    }
    show(createJoin, false);
    show(playerList, true);
    write_local_looks();
    if (!playerListEntries) playerListEntries.emplace();
    // A copy: the writes below may change the room's list as they go.
    const std::vector<net::Player> players = room.players;
    for (const net::Player& p : players) {
        PlayerListCustom* e = make_player_entry();
        // Without an entry the list stays short, but the start button and the loaded flag below
        // are still set.
        if (!e) break;
        e->Initialize(p.actor_number, p.nick_name, ScoreExtensions::GetAvtar(p),
                      ScoreExtensions::GetCountry(p), p, ScoreExtensions::GetFB_ID(p));
        ScoreExtensions::SetEnvironment_ID(*c, p, Envi_Random_Val);
        log::info("Set Envi Val : " + std::to_string(Envi_Random_Val));
        // A player who has not yet set the flag keeps the look Initialize gave the entry.
        if (auto ready = p.properties.get<bool>(kPlayerReadyProp)) e->SetPlayerReady(*ready);
        (*playerListEntries)[p.actor_number] = e;
        place_entry(*e, p, false);
    }
    show_start_button(CheckPlayersReady());
    net::PropertySet loaded;
    // Each join puts the flag at false, whatever an earlier match left in it.
    loaded.set(std::string(kPlayerLoadedLevelProp), false);
    c->set_local_player_properties(loaded);
}

void PhotonManager::OnPlayerEnteredRoom(const net::Player& p) {
    net::NetClient* c = client();
    if (!c) return;
    write_local_looks();
    log::info("NEW LIST");
    own_room_.clear();  // no longer waiting alone: our room is a match now
    if (!playerListEntries) playerListEntries.emplace();
    PlayerListCustom* e = make_player_entry();
    // Returning here also skips place_entry, so the wait for an opponent is not stopped.
    if (!e) return;
    e->Initialize(p.actor_number, p.nick_name, ScoreExtensions::GetAvtar(p),
                  ScoreExtensions::GetCountry(p), p, ScoreExtensions::GetFB_ID(p));
    (*playerListEntries)[p.actor_number] = e;
    show_start_button(CheckPlayersReady());
    place_entry(*e, p, true);
}

void PhotonManager::OnPlayerLeftRoom(const net::Player& p) {
    if (playerListEntries) {
        if (auto it = playerListEntries->find(p.actor_number); it != playerListEntries->end()) {
            if (it->second) world().destroy(it->second->game_object());
            playerListEntries->erase(it);
        }
    }
    // Whoever remains alone, creator or joiner, now holds the room as his own. In a room of two
    // this needs the count to be without the leaver already.
    if (net::NetClient* c = client(); c && c->room() && c->room()->player_count() == 1)
        own_room_ = c->room()->name;
    show_start_button(CheckPlayersReady());
}

void PhotonManager::OnMasterClientSwitched(const net::Player& p) {
    // The new master is the one client whose ready check can now succeed, so its button is worked
    // out afresh; the others have nothing to update.
    if (p.is_local) show_start_button(CheckPlayersReady());
}

void PhotonManager::OnLeftRoom() {
    if (playerListEntries) {
        for (auto& [actor, entry] : *playerListEntries) {
            if (entry) world().destroy(entry->game_object());
        }
    }
    // Goes back to no list at all rather than an empty one; the callbacks that need a list create
    // it again.
    playerListEntries.reset();
    own_room_.clear();
    joinTimerStart = false;
    joinTimeValue = static_cast<float>(kWaitAfterLeave);
    checkbothReady = false;
    show_start_button(false);
    // The wait's pick, now that our own room is left.
    if (const std::string pick = std::exchange(join_after_leave_, ""); !pick.empty()) {
        net::NetClient* c = client();
        // Set before the request, because OnJoinRoomFailed reads it to choose the offline room. A
        // request refused on the spot brings no such callback to rely on, so that case clears the
        // flag and goes offline directly.
        listed_join_ = true;
        write_local_looks();
        if (!c || !c->join_room(pick)) {
            listed_join_ = false;
            offline_from_list();
        }
    }
}

// True only on the master, and only when each player in the room has set the ready flag; a missing
// flag counts as not ready. The number of players is not tested: a master alone and ready passes,
// and startGame makes the check for two at its end.
bool PhotonManager::CheckPlayersReady() const {
    net::NetClient* c = client();
    if (!c || !c->is_master_client() || !c->room()) return false;
    for (const net::Player& p : c->room()->players) {
        if (!p.properties.get<bool>(kPlayerReadyProp).value_or(false)) return false;
    }
    return true;
}

void PhotonManager::OnPlayerPropertiesUpdate(const net::Player& p, const net::PropertySet& ch) {
    if (!playerListEntries) playerListEntries.emplace();
    if (auto it = playerListEntries->find(p.actor_number);
        it != playerListEntries->end() && it->second && ch.contains(kPlayerReadyProp))
        it->second->SetPlayerReady(ch.get_bool(kPlayerReadyProp));
    // A property change of any kind hides the button; when all are ready the countdown takes its
    // place.
    show_start_button(false);
    if (CheckPlayersReady() && !checkbothReady) {
        // Keeps further property updates from starting the countdown again while the players stay
        // ready. The end of the countdown and leaving the room release it.
        checkbothReady = true;
        startWait_Time = 3;
        show_start_button(false);
        start_countdown();
    }
}

void PhotonManager::LocalPlayerPropertiesUpdated() {
    show_start_button(CheckPlayersReady());
}

// Start countdown ---------------------------------------------------------------------------

void PhotonManager::start_countdown() {
    // Two sequences would share startWait_Time and take 2 from it each second, so a second start
    // is ignored.
    if (countdown_running_) return;
    startWait_Time = 3;
    start_sequence(startGame());
}

// The countdown runs to its end even while the wait for an opponent runs: once it has begun,
// stopping at 2 left both players in a waiting room that no longer counts.
Sequence PhotonManager::startGame() {
    countdown_running_ = true;
    joinTimerStart = false;
    while (true) {
        show(BackButton, false);
        show(Countdown_Obj, true);
        show(Room_Code_Display, false);
        if (Countdown_TXT)
            Countdown_TXT->set_text(start_countdown_text(language(), startWait_Time));
        // The texts for 3, 2 and 1 each stand for a second, so the end is reached after three.
        co_await wait_seconds(1);
        --startWait_Time;
        if (startWait_Time > 0) continue;
        // Fetched after the wait, since the connection or the opponent may have gone during it.
        net::NetClient* c = client();
        if (c && c->is_master_client()) {
            // The opponent may have left during the count. Then nothing loads, and the back button
            // and the counter return for another try.
            if (c->room() && c->room()->player_count() >= 2) {
                OnStartGameButtonClicked();
            } else {
                show(BackButton, true);
                startWait_Time = 3;
            }
        } else if (!c || !c->in_room() || c->room()->player_count() < 2) {
            show(BackButton, true);
            startWait_Time = 3;
        }
        // From here a new ready update may start another countdown.
        checkbothReady = false;
        show(Countdown_Obj, false);
        if (Countdown_TXT) Countdown_TXT->set_text("");
        countdown_running_ = false;
        co_return;
    }
}

// Serves the button and the end of the master's countdown alike. The scene load is requested even
// without a client; only closing the room needs one.
void PhotonManager::OnStartGameButtonClicked() {
    world().scenes().load("Loading");
    if (net::NetClient* c = client()) close_room(*c);
}

// Offline room ------------------------------------------------------------------------------

void PhotonManager::customRooms(const std::string& nickName, int avtar, int country) {
    // The offline match replaces the wait, which must not run on beside the countdown started
    // below.
    joinTimerStart = false;
    PlayerListCustom* mine = make_player_entry();
    PlayerListCustom* other = make_player_entry();
    if (mine) {
        mine->mode = Mode::offline;
        // The caller's avatar and country count from 1 and the entry's from 0, so avatar 1 goes in
        // as 0. The drawn opponent's values are indices already and are passed as they are.
        mine->Initialize(nickName, avtar - 1, country - 1, 1);
        if (auto* rt = mine->get_component<ui::RectTransform>())
            rt->anchored_position = {-450, 45.4f};
    }
    prefs::PrefStore& s = store();
    const OfflineOpponent o =
        draw_offline_opponent(world().random(), pref::IND_PAK_MODE_SELECT.get(s));
    // The drawn avatar and name go into the preferences even when no entry could be made, so the
    // choice outlives this scene.
    pref::OFFLINE_AI_AVTAR_ID.set(s, o.avtar_index);
    show(Wait_Join_Demo_Player, false);
    if (other) {
        other->play_animation("player_come_right");
        other->mode = Mode::offline;
        other->Initialize(o.name, o.avtar_index, o.country_index, 2);
        if (auto* rt = other->get_component<ui::RectTransform>())
            rt->anchored_position = {450, 45.4f};
    }
    pref::OFFLINE_AI_NAME.set(s, o.name);
    show(BackButton, false);
    startWait_Time = 3;
    start_sequence(startGameOffline());
}

// With no room or opponent that could vanish, this has no way back: after three seconds the scene
// loads, and the back button stays hidden until then.
Sequence PhotonManager::startGameOffline() {
    while (true) {
        show(BackButton, false);
        show(Countdown_Obj, true);
        if (Countdown_TXT)
            Countdown_TXT->set_text(start_countdown_text(language(), startWait_Time));
        co_await wait_seconds(1);
        --startWait_Time;
        if (startWait_Time <= 0) {
            world().scenes().load("Loading");
            co_return;
        }
    }
}

}  // namespace manja::rooms
