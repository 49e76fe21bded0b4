// Every way into a room: the random match, a named public room, a private room by code, a
// friend's challenge; the name and avatar for online play; leaving a room.

#include "frontend/ads_controllers.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/shine_effect.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/tween_animation.hpp"
#include "rooms/photon_manager.hpp"
#include "rooms/player_name.hpp"
#include "rooms/room_keys.hpp"
#include "rooms/room_names.hpp"
#include "rooms/room_texts.hpp"
#include "rooms/score_extensions.hpp"
#include "social/facebook_friend_list.hpp"
#include "social/facebook_manager.hpp"
#include "state/pref_keys.hpp"

namespace manja::rooms {

namespace {

// Turns each button into a request to the network client and deals with the refusals; a success
// arrives in OnJoinedRoom. Most flows first make sure of a name and a connection, then write the
// player's looks and ask for the room. Since the answer comes later, the flags set before the
// request (creating_, Join_Private, FB_Request_Accept_Join, listed_join_) tell the failure
// callbacks which flow it belongs to. A failed random join creates a room instead, and a drawn
// room name that is taken is drawn again. Screens change at once, without waiting for the answer.
constexpr int kCreateAttempts = 5;  // fresh codes tried when a drawn one is taken

}  // namespace

// Copies avatar and country from the preferences into the player's network properties, from which
// the opponent's waiting room can show them. It runs ahead of joins and creations, and again when
// an opponent enters.
void PhotonManager::write_local_looks() {
    net::NetClient* c = client();
    if (!c) return;
    prefs::PrefStore& s = store();
    net::PropertySet looks;
    looks.set(std::string(playerCurrentAvtar), pref::Selected_Avtar_ID.get(s));
    looks.set(std::string(playerCurrentCountry), pref::IND_PAK_MODE_SELECT.get(s));
    c->set_local_player_properties(looks);
}

void PhotonManager::create_room(Creating kind, std::string name, net::RoomOptions options) {
    net::NetClient* c = client();
    if (!c) return;
    // Kind and options are kept before the request goes out: OnCreateRoomFailed needs them to
    // decide on a retry and to repeat it with the same settings.
    creating_ = kind;
    create_name_ = name;
    create_options_ = options;
    c->create_room(std::move(name), std::move(options));
}

void PhotonManager::OnCreateRoomFailed(net::ErrorCode code, const std::string& message) {
    log::info("OnCreateRoomFailed" + message);
    // Taken and cleared in one step; a retry sets it again through create_room.
    const Creating kind = std::exchange(creating_, Creating::None);
    // A drawn name that another room holds: draw again rather than leave the player in a
    // waiting room of no room.
    const bool drawn =
        kind == Creating::Automatic || kind == Creating::Private || kind == Creating::Challenge;
    // The first name counts as an attempt: failures one to four draw again, the fifth gives up. A
    // name the player typed is not replaced, and any other error ends the attempt at once.
    if (code != net::ErrorCode::RoomNameTaken || !drawn || ++create_attempts_ >= kCreateAttempts) {
        create_attempts_ = 0;
        return;
    }
    const int room_code = draw_room_code(world().random());
    // Private and challenge rooms are named by the bare code, since BT_JoinRoom_WithCode and
    // Accept_Challenge pass the code itself as the room name.
    std::string name = kind == Creating::Automatic ? "Room " + std::to_string(room_code)
                                                   : std::to_string(room_code);
    if (kind != Creating::Automatic) {
        log::info("Room code : " + name);
        // The refused code is already on the screen, and for a challenge in the preferences too.
        // Left there, it would lead the friend into the other room that holds it.
        if (Room_Code_TXT) Room_Code_TXT->set_text(name);
        if (kind == Creating::Challenge) pref::CURRENT_ROOM_CODE.set(store(), name);
    }
    // Taken by value, so create_room works on a copy while it writes create_options_ again.
    create_room(kind, std::move(name), create_options_);
}

void PhotonManager::open_online_canvas() {
    show(Online_Can, true);
    const std::string name = pref::MAIN_Player_NAME.get(store());
    // Text the player is still typing is not overwritten by the saved name.
    if (PlayerNameInput && !PlayerNameInput->is_focused())
        PlayerNameInput->set_text_without_notify(name);
}

// Name and avatar ---------------------------------------------------------------------------

void PhotonManager::OnLoginButtonClicked() {
    const std::string typed = PlayerNameInput ? PlayerNameInput->text() : "";
    const std::string name = clean_player_name(typed);
    // Happens before the check, so a rejected name empties the settings field as well.
    if (PlayerNameInput_Setting) PlayerNameInput_Setting->set_text_without_notify(name);
    if (name.empty()) {
        log::error("Player Name is invalid.");
        show_message(kInvalidDetail.in(language()));
        return;
    }
    connect_under(name);
    show(Login_EnterName_Obj, false);
    prefs::PrefStore& s = store();
    // Saved so that SkipUserName and the private room flow find a name the next time and do not
    // open the dialog.
    pref::MAIN_Player_NAME.set(s, name);
    FB_Login_Photon(name);
    if (pref::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW.get(s) == 0)
        pref::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW.set(s, 100);
}

void PhotonManager::BT_Setting_Back_OnSavePlayerName() {
    const std::string name =
        clean_player_name(PlayerNameInput_Setting ? PlayerNameInput_Setting->text() : "");
    // Shorter names, counted in bytes after cleaning, are dropped without a message and the old
    // name stays. The first-run dialog accepts any name that is not empty.
    if (name.size() < 3) return;
    pref::MAIN_Player_NAME.set(store(), name);
    if (PlayerNameInput) PlayerNameInput->set_text_without_notify(name);
    FB_Login_Photon(name);
}

// Gives the connection its name, then its looks and account id. The name is cleaned here as well,
// so callers may pass it raw; one that cleans to nothing changes nothing.
void PhotonManager::FB_Login_Photon(const std::string& name) {
    const std::string nick = clean_player_name(name);
    if (nick.empty()) return;
    connect_under(nick);
    write_local_looks();
    net::NetClient* c = client();
    if (!c) return;
    // The account id lets the opponent's waiting room show this player's picture.
    std::string id;
    if (store().get_string("LoggedType") == "Facebook") {
        auto* fb = social::Facebook_Manager::of(world());
        // Without the manager the id already set is left alone; a Facebook player who is not
        // logged in sends an empty one.
        if (!fb) return;
        if (fb->logged_in()) id = fb->facebookIDMy;
    }
    ScoreExtensions::SetFB_ID(*c, c->local_player(), id);
}

// The choice is saved in any case but sent only in online mode with a live connection. Otherwise
// it goes out with the next write_local_looks.
void PhotonManager::BT_Avtar_Index_SET(int val) {
    Avtar_ID = val;
    prefs::PrefStore& s = store();
    pref::Selected_Avtar_ID.set(s, val);
    net::NetClient* c = client();
    if (pref::ONLINE_MODE.get(s) == 1 && c && c->connected())
        ScoreExtensions::SetAvtar(*c, c->local_player(), val);
    apply_avatar_highlight(Avtar_Glow_FirstRun, val);
    apply_avatar_highlight(Avtar_Glow_Setting, val);
}

// Resets each frame first and then raises the chosen one, so no earlier choice stays lit. The list
// holds the glows; scale, tween and shine belong to the parent of each, its frame.
void PhotonManager::apply_avatar_highlight(const std::vector<GameObject*>& glows, int val) {
    auto frame_of = [](GameObject* glow) -> GameObject* {
        Transform* p = glow ? glow->transform().parent() : nullptr;
        return p ? &p->game_object() : nullptr;
    };
    for (GameObject* glow : glows) {
        GameObject* frame = frame_of(glow);
        if (!frame) continue;
        if (auto* tween = frame->get_component<ui::TweenAnimation>()) tween->pause();
        if (auto* shine = frame->get_component<ui::ShineEffect>()) shine->set_enabled(false);
        glow->set_active(false);
        frame->transform().set_local_scale(Vec3(1));
    }
    // Avatars count from 1: value 3 lights index 2. A value of 0 wraps to a huge index, which the
    // test for val < 1 rejects. A value outside the list leaves all frames reset.
    const auto k = static_cast<std::size_t>(val - 1);
    if (val < 1 || k >= glows.size() || !glows[k]) return;
    GameObject* frame = frame_of(glows[k]);
    glows[k]->set_active(true);
    if (!frame) return;
    frame->transform().set_local_scale(Vec3(1.2f));
    if (auto* tween = frame->get_component<ui::TweenAnimation>()) tween->play();
    if (auto* shine = frame->get_component<ui::ShineEffect>()) shine->set_enabled(true);
}

// Random match ------------------------------------------------------------------------------

void PhotonManager::SkipUserName() {
    net::NetClient* c = client();
    const std::string name = pref::MAIN_Player_NAME.get(store());
    if (name.empty()) {
        // The name comes first; the match search goes on once it is given.
        random_pending_ = true;
        show(Login_EnterName_Obj, true);
        return;
    }
    if (!c || !c->connected()) {
        // Remembers the request across the reconnect, so the player need not press again.
        random_pending_ = true;
        ReConnectPhoton();
        show_message(kStillConnecting.in(language()));
        return;
    }
    // The request is being served now; a later reconnect must not start another search.
    random_pending_ = false;
    c->set_nick_name(clean_player_name(name));
    open_online_canvas();
    // Must be false before the room is joined, because place_entry starts the wait for an opponent
    // in public rooms only.
    private_Room = false;
    show(Private_Room_BG, false);
    start_sequence(WaitForServerConnect());
}

Sequence PhotonManager::WaitForServerConnect() {
    if (net::NetClient* c = client()) log::info(std::string(net::state_name(c->state())));
    co_await wait_seconds(0.3);
    log::info("Connected");
    OnRoomListButtonClicked();
    // The polling is registered once; without the flag each press of the online button would add
    // another repeating call.
    if (!room_list_polling_) {
        room_list_polling_ = true;
        invoke_repeating([this] { OnRoomListButtonClicked(); }, 5, 1);
    }
    show(Login_EnterName_Obj, false);
    show(Name_Loading_Obj, false);
    // No time limit: the search stays suspended here until the client reaches a lobby or a room.
    co_await wait_until([this] {
        net::NetClient* c = client();
        return c && (c->in_lobby() || c->in_room());
    });
    net::NetClient* c = client();
    // A room may have been entered by another way during the wait; a random join on top of it is
    // not sent.
    if (!c || c->in_room()) co_return;
    log::info("Create Random room");
    write_local_looks();
    show(playerList, true);
    show(createJoin, false);
    // With no room to join, the answer is OnJoinRandomFailed, which opens one.
    c->join_random_room();
    show(Private_Room_BG, false);
}

void PhotonManager::OnJoinRandomButtonClicked() {
    if (net::NetClient* c = client()) c->join_random_room();
}

// The reason for the failure is not looked at: each one opens a public room for two, with time 2
// and ping 500. The attempt count starts at zero, so an earlier run does not shorten the retries.
void PhotonManager::OnJoinRandomFailed(net::ErrorCode, const std::string&) {
    log::info("OnJoinRandomFailed");
    create_attempts_ = 0;
    create_room(Creating::Automatic, automatic_room_name(world().random()),
                game_room_options(2, true, 2, 500, creator_looks(store())));
    show(playerList, true);
    show(createJoin, false);
}

// Named public room -------------------------------------------------------------------------

void PhotonManager::OnCreateRoomButtonClicked() {
    prefs::PrefStore& s = store();
    pref::OFFLINE_ROOM_JOIN.set(s, 0);
    const std::string name =
        clean_player_name(RoomNameInputField ? RoomNameInputField->text() : "");
    if (name.size() < 3) {
        show_message(kInvalidDetail.in(language()));
        return;
    }
    // Catches names in the list as last received. One taken since then is refused by the service,
    // and OnCreateRoomFailed does not retry a typed name.
    for (const auto& r : roonInfo) {
        if (r.name == name) {
            log::info("Room Already Exit");
            show_message(kRoomNameTaken.in(language()));
            return;
        }
    }
    net::NetClient* c = client();
    if (!c || !c->connected()) {
        ReConnectPhoton();
        show_message(kStillConnecting.in(language()));
        return;
    }
    // Takes the low byte and holds it to 2 through 8: 4 stays 4, 0 becomes 2, and 300 gives 44 and
    // so 8.
    const auto max = static_cast<std::uint8_t>(std::clamp(selectMaxPlayer & 0xFF, 2, 8));
    private_Room = false;
    write_local_looks();
    create_attempts_ = 0;
    create_room(Creating::Named, name,
                game_room_options(max, true, selectedTime, selectedPing, creator_looks(s)));
    show(playerList, true);
    show(createJoin, false);
}

void PhotonManager::BT_Create_Room() {
    pref::OFFLINE_ROOM_JOIN.set(store(), 0);
    show(Create_Pane, true);
    show(Join_Pane, false);
    if (Create_Tab) Create_Tab->transform().set_local_scale(Vec3(1));
    if (Join_Tab) Join_Tab->transform().set_local_scale(Vec3(0.8f));
}

void PhotonManager::BT_Join_Room() {
    pref::OFFLINE_ROOM_JOIN.set(store(), 0);
    show(Create_Pane, false);
    show(Join_Pane, true);
    if (Create_Tab) Create_Tab->transform().set_local_scale(Vec3(0.8f));
    if (Join_Tab) Join_Tab->transform().set_local_scale(Vec3(1));
    // Unlike the create tab, this one needs the room list, so it asks for it on opening.
    OnRoomListButtonClicked();
}

// Private rooms -----------------------------------------------------------------------------

void PhotonManager::Create_Or_Join_PrivateRoom() {
    net::NetClient* c = client();
    const std::string name = pref::MAIN_Player_NAME.get(store());
    if (name.empty()) {
        // Unlike the random match, nothing is remembered here: once the name is given, the player
        // has to press again.
        show(Login_EnterName_Obj, true);
        return;
    }
    if (!c || !c->connected()) {
        ReConnectPhoton();
        show_message(kStillConnecting.in(language()));
        return;
    }
    c->set_nick_name(clean_player_name(name));
    open_online_canvas();
    show(createJoin, false);
    show(playerList, false);
    show(Private_Room_Panel, true);
    // No room exists yet; the panel leads to making one or entering a code. Setting this now keeps
    // the later room from running the wait for an opponent.
    private_Room = true;
}

void PhotonManager::Room_Create_Code_2() {
    net::NetClient* c = client();
    if (!c || !c->connected()) {
        ReConnectPhoton();
        show_message(kStillConnecting.in(language()));
        return;
    }
    const std::string name = pref::MAIN_Player_NAME.get(store());
    if (!name.empty()) c->set_nick_name(clean_player_name(name));
    // The code is known before the service has accepted the room. If it turns out to be taken,
    // OnCreateRoomFailed puts the new one on the screen.
    const std::string code = create_code_room(Creating::Private);
    show(Room_Code_Display, true);
    show(Friends_Button, false);
    if (Room_Code_TXT) Room_Code_TXT->set_text(code);
}

std::string PhotonManager::create_code_room(Creating kind) {
    const std::string code = std::to_string(draw_room_code(world().random()));
    log::info("Room code : " + code);
    write_local_looks();
    create_attempts_ = 0;
    // Two players, time 2 and ping 500 as in an automatic room, but with false where public rooms
    // pass true.
    create_room(kind, code, game_room_options(2, false, 2, 500, creator_looks(store())));
    private_Room = true;
    // Makes this player the host: OnJoinedRoom then keeps the code on display, and a failed join
    // is not taken for a wrong code.
    Join_Private = false;
    show(playerList, true);
    show(Private_Room_Panel, false);
    show(Private_Room_BG, true);
    return code;
}

void PhotonManager::BT_JoinRoom_WithCode() {
    const std::string typed = RoomCodeInputField ? RoomCodeInputField->text() : "";
    net::NetClient* c = client();
    if (!typed.empty()) {
        // The flags stand before the request because both OnJoinedRoom and OnJoinRoomFailed read
        // Join_Private.
        private_Room = true;
        Join_Private = true;
        Is_Room_Found = false;
        RoomCode = typed;
        write_local_looks();
        if (!c || !c->join_room(typed)) {
            // The request was refused at once, so the flag is withdrawn; a later failure of
            // another kind must not be reported as a bad code.
            Join_Private = false;
            show_message(c && c->connected() ? kInvalidDetail.in(language())
                                             : kStillConnecting.in(language()));
        }
    } else {
        show_message(kInvalidDetail.in(language()));
    }
    // Runs after each press, even one with an empty field, and blocks the button for three seconds
    // against repeated joins.
    start_sequence(Wait_For_Join());
}

Sequence PhotonManager::Wait_For_Join() {
    if (JoinCodeButton) JoinCodeButton->interactable = false;
    co_await wait_seconds(3);
    if (JoinCodeButton) JoinCodeButton->interactable = true;
}

void PhotonManager::Room_Create_Code_FB_Login() {
    auto* fb = social::Facebook_Manager::of(world());
    if (store().get_string("LoggedType") != "Facebook" || !fb || !fb->logged_in()) {
        // This press only starts the login. The challenge room needs another press once the player
        // is logged in.
        if (fb) fb->FBLogin();
        return;
    }
    const std::string name = store().get_string("MAIN_Player_NAME");
    if (name.empty()) return;
    net::NetClient* c = client();
    if (!c || !c->connected()) {
        ReConnectPhoton();
        show_message(kStillConnecting.in(language()));
        return;
    }
    c->set_nick_name(clean_player_name(name));
    open_online_canvas();
    show(createJoin, false);
    const std::string code = create_code_room(Creating::Challenge);
    show(Room_Code_Display, false);
    if (auto* friends = social::Facebook_Friend_List::of(world()))
        friends->getFriends_PlayingThisGame();
    if (auto* ads = frontend::IronSourceAdsController::instance) ads->HideBanner_ADS();
    if (Room_Code_TXT) Room_Code_TXT->set_text(code);
    // Kept for the challenge; if the code is taken, OnCreateRoomFailed stores the redrawn one
    // through pref::CURRENT_ROOM_CODE.
    store().set_string("CURRENT_ROOM_CODE", code);
}

void PhotonManager::Accept_Challenge(const std::string& code) {
    net::NetClient* c = client();
    // Set before the request: on success OnJoinedRoom switches the preferences to online play, on
    // failure OnJoinRoomFailed reports the challenge as expired.
    FB_Request_Accept_Join = true;
    write_local_looks();
    if (!c || !c->join_room(code)) {
        FB_Request_Accept_Join = false;
        show_message(kChallengeExpired.in(language()));
    }
}

void PhotonManager::OnJoinRoomFailed(net::ErrorCode code, const std::string& message) {
    log::info("OnJoinRoomFailed" + message);
    (void)code;
    // A challenge is tested first, then a typed code, then a pick from the list, and each flag is
    // used up by its failure. A failure that matches none of them is only logged.
    if (FB_Request_Accept_Join) {
        FB_Request_Accept_Join = false;
        show_message(kChallengeExpired.in(language()));
        return;
    }
    if (Join_Private) {
        Join_Private = false;
        show_message(kInvalidDetail.in(language()));
        return;
    }
    // A listed room that filled or closed since the list was sent: the offline room instead.
    if (std::exchange(listed_join_, false)) offline_from_list();
}

// Leaving -----------------------------------------------------------------------------------

void PhotonManager::OnLeaveGameButtonClicked() {
    net::NetClient* c = client();
    if (c) {
        if (c->in_lobby()) c->leave_lobby();
        c->leave_room();
    }
    // The screen changes at once, while the player entries stay until OnLeftRoom destroys them.
    show(playerList, false);
    show(Private_Room_BG, false);
    show(Room_Code_Display, false);
    show(createJoin, true);
    start_sequence(Delay_Wait_StartButton_Enable());
}

Sequence PhotonManager::Delay_Wait_StartButton_Enable() {
    joinTimeValue = static_cast<float>(kWaitAfterLeave);
    joinTimerStart = false;
    // The text repeats kWaitAfterLeave by hand, so the two have to change together.
    if (joinTimeShow) joinTimeShow->set_text("Wait For : 10Sec");
    // No second of the wait equals -1, so the next value counts as new.
    shown_wait_seconds_ = -1;
    // Blocks the creation of a new room for 2.2 seconds while the old one is being left.
    if (CreateRoomButton) CreateRoomButton->interactable = false;
    co_await wait_seconds(2.2);
    if (CreateRoomButton) CreateRoomButton->interactable = true;
}

void PhotonManager::BT_Close_Online() {
    net::NetClient* c = client();
    // Leaving goes first because it turns createJoin on again; the canvas is hidden after that and
    // shows the create and join view when it next opens.
    if (c && c->in_room()) OnLeaveGameButtonClicked();
    show(Private_Room_Panel, false);
    show(Online_Can, false);
}

}  // namespace manja::rooms
