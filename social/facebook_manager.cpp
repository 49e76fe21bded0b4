/*
 * Moves the home screen between guest play and a logged-in account, and fills in the name and
 * pictures for either. FBLogin covers the game and hands the result to AuthCallback, which records
 * the login and pays the first reward. That path, the start and the log out all lead to
 * initSession, which picks the account or the guest from the stored "LoggedType" and the service's
 * own state. The preference store is the shared ground: a repeating Get_PlayerName reads the name
 * and type back and redraws them, so a change has to be stored to stay on screen.
 */
#include "social/facebook_manager.hpp"

#include "frontend/coin_balance.hpp"
#include "frontend/home_screen.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/text.hpp"
#include "rooms/photon_manager.hpp"
#include "social/chat_status_manager.hpp"
#include "social/facebook_friend_list.hpp"
#include "social/get_fb_profile.hpp"
#include "social/social_texts.hpp"

namespace manja::social {

namespace {

void set_text(GameObject* o, const std::string& text) {
    if (!o) return;
    if (auto* t = o->get_component<ui::Text>()) t->set_text(text);
}

// A null picture leaves the one already shown. The object may carry either kind of image
// component, and whichever is there gets the picture.
void set_picture(GameObject* o, const Picture& p) {
    if (!o || !p) return;
    if (auto* raw = o->get_component<ui::RawImage>()) raw->texture = p;
    if (auto* img = o->get_component<ui::Image>()) img->sprite = p;
}

void show(GameObject* o, bool on) {
    if (o) o->set_active(on);
}

// The home screen's message dialog.
void tell(World& w, std::string_view text) {
    auto* home = frontend::HomeScreen::instance;
    // The home screen may be absent or belong to another world; the message is then dropped.
    if (!home || &home->world() != &w) return;
    if (home->Info_TXT) home->Info_TXT->set_text(std::string(text));
    show(home->Info_Can, true);
}

}  // namespace

Facebook_Manager* Facebook_Manager::of(World& w) {
    if (Instance && &Instance->world() == &w) return Instance;
    return w.find_object_of_type<Facebook_Manager>(true);
}

// Looked up anew at each call and possibly null, so callers test it.
AccountService* Facebook_Manager::account() const {
    return world().services().find<AccountService>();
}

// LoggedIn alone is not enough, since the login can end at the service while this flag still
// stands.
bool Facebook_Manager::logged_in() const {
    const AccountService* a = account();
    return LoggedIn && a && a->IsLoggedIn();
}

void Facebook_Manager::awake() {
    Instance = this;
    const std::string name =
        world().services().get<prefs::PrefStore>().get_string("MAIN_Player_NAME");
    // The stored name is shown at once, without waiting for the service.
    set_text(playerName, name);
    set_text(Room_SC_playerName, name);
    show(Logout_Button, false);
    show(Guest_Avtar_Obj, true);
    show(Login_Wait_Can, false);
    // The name and the guest's avatar change on other screens (the name entry, the settings).
    invoke_repeating([this] { Get_PlayerName(); }, kRefreshPeriod, kRefreshPeriod);
    AccountService* a = account();
    if (!a) {
        show_guest();
        return;
    }
    // A service that is already running needs no second Init, so the session starts directly.
    if (a->IsInitialized()) {
        log::info("account service activated");
        initSession();
        return;
    }
    a->Init(life_.guard([this](bool ok) {
        // Nothing is drawn on failure; LoggedIn stays false, so the repeating Get_PlayerName
        // brings up the guest.
        if (!ok) {
            log::warning("the account service did not start");
            return;
        }
        log::info("account service activated");
        initSession();
    }));
}

void Facebook_Manager::on_destroy() {
    if (AccountService* a = account(); a && a->login_pending()) a->cancel_login();
    // Time is started again only when it stands still and the wait notice is up. Without this the
    // game would stay frozen after the notice is gone, while a pause made without the notice is
    // left alone.
    if (world().time_scale() == 0 && Login_Wait_Can && Login_Wait_Can->active_self())
        world().set_time_scale(1);
    if (Instance == this) Instance = nullptr;
}

void Facebook_Manager::initSession() {
    log::info("FbManager init session");
    prefs::PrefStore& s = world().services().get<prefs::PrefStore>();
    AccountService* a = account();
    // Both must hold: a stored "Facebook" with no live login still gets the guest, and so does a
    // live login under another stored type.
    if (s.get_string("LoggedType") != "Facebook" || !a || !a->IsLoggedIn()) {
        show_guest();
        return;
    }
    facebookIDMy = a->user_id();
    s.set_string("USER_ID_GET", facebookIDMy);
    // The name and the picture are asked for separately and neither waits for the other; the
    // buttons and LoggedIn below depend on neither answer.
    a->API("me?fields=name", life_.guard([this](const GraphResult& g) {
        if (!g.ok) {
            log::warning("the account's name did not come: " + g.error);
            if (g.status == 401) initSession();  // the login has ended: the guest again
            return;
        }
        if (!g.body.contains("name") || !g.body["name"].is_string()) return;
        nameMy = g.body["name"].get<std::string>();
        log::info("My name " + nameMy);
        show_name(nameMy);
        prefs::PrefStore& store = world().services().get<prefs::PrefStore>();
        // Get_PlayerName redraws from this key twice a second, so a name that was only shown and
        // not stored would soon be replaced by the old one.
        store.set_string("MAIN_Player_NAME", nameMy);
        store.set_string("User_Name", nameMy);
        if (auto* rooms = rooms::PhotonManager::of(world())) rooms->FB_Login_Photon(nameMy);
    }));
    a->API("/me?fields=picture.width(200).height(200)",
           life_.guard([this, a](const GraphResult& g) {
               if (!g.ok) {
                   log::info("Error retreiving image: " + g.error);
                   return;
               }
               const auto& j = g.body;
               // Each level is tested before the next is read, because indexing a const json
               // object by a missing key is undefined behaviour.
               if (j.contains("picture") && j["picture"].is_object() &&
                   j["picture"].contains("data") && j["picture"]["data"].is_object() &&
                   j["picture"]["data"].contains("url") && j["picture"]["data"]["url"].is_string())
                   avatarMyUrl = j["picture"]["data"]["url"].get<std::string>();
               // Both ways of fetching below end here, and a null picture leaves the present one
               // in place.
               auto keep = life_.guard([this](Picture p) {
                   if (!p) return;
                   avatarMy = p;
                   facebookAvatar = p;
                   show_picture(avatarMy);
               });
               // The added slash makes the match end at the base itself: a base ending in "games"
               // does not match an address going on with "games2/". Any other address, or an empty
               // one, is passed over and the picture is asked for by user id.
               if (avatarMyUrl.starts_with(a->base() + "/")) {
                   a->picture_at(avatarMyUrl, keep);
               } else {
                   a->picture(facebookIDMy, 200, keep);
               }
           }));
    if (auto* profile = Get_FB_Profile::of(world())) profile->getMyProfilePicture(facebookIDMy);
    LoggedIn = true;
    show(Login_Button, false);
    show(Logout_Button, true);
    show(Guest_Avtar_Obj, false);
    show(FACEBOOK_IMG, false);
    if (auto* chat = Chat_Status_Manager::of(world())) chat->Connect(facebookIDMy);
}

void Facebook_Manager::show_guest() {
    prefs::PrefStore& s = world().services().get<prefs::PrefStore>();
    const auto& set =
        s.get_int("IND_PAK_MODE_SELECT") == 1 ? All_Guest_Avtar : All_Guest_Avtar_China;
    // Stored ids count from 1: id 3 is index 2. An id of 0 gives -1 and is refused, as is id 9 in
    // a set of 8, and the picture shown then stays.
    const int index = s.get_int("Selected_Avtar_ID") - 1;
    if (index >= 0 && index < static_cast<int>(set.size())) show_picture(set[index]);
    show_name(s.get_string("MAIN_Player_NAME"));
    show(FACEBOOK_IMG, true);
    // With "Facebook" still stored, the guest may be showing only because the service is not
    // logged in, so the account's User_Name is kept.
    if (s.get_string("LoggedType") != "Facebook") s.set_string("User_Name", "Guest");
}

void Facebook_Manager::show_name(const std::string& name) {
    set_text(playerName, name);
    set_text(Room_SC_playerName, name);
    // The refresh would wipe out a name being typed, so a focused field is left alone. Setting it
    // without notice keeps the refresh from looking like the player's own edit.
    if (PlayerNameInput_SettingDialog && !PlayerNameInput_SettingDialog->is_focused())
        PlayerNameInput_SettingDialog->set_text_without_notify(name);
}

void Facebook_Manager::show_picture(const Picture& picture) {
    set_picture(playerAvatar, picture);
    set_picture(Room_SC_playerAvatar, picture);
    set_picture(Home_SC_playerAvatar, picture);
}

// Notice and time scale change together: on stops the game, off sets the scale to 1 whatever it
// was before. Each path that covers the game must therefore uncover it.
void Facebook_Manager::cover_game(bool on) {
    const int language = world().services().get<prefs::PrefStore>().get_int("SELECTED_LANGUAGE");
    if (Login_Wait_TXT) Login_Wait_TXT->set_text(std::string(kLoginWaiting.in(language)));
    show(Login_Wait_Can, on);
    world().set_time_scale(on ? 0 : 1);
}

void Facebook_Manager::FBLogin() {
    AccountService* a = account();
    if (!a) {
        tell(world(), kAccountUnavailable.in(
                          world().services().get<prefs::PrefStore>().get_int("SELECTED_LANGUAGE")));
        return;
    }
    // Tested before the cover goes up, so a second press neither starts another login nor freezes
    // the game for one already done.
    if (logged_in() || a->login_pending()) return;
    cover_game(true);
    a->LogInWithReadPermissions({std::begin(kPermissions), std::end(kPermissions)},
                                life_.guard([this](const LoginResult& r) { AuthCallback(r); }));
}

void Facebook_Manager::BT_Cancel_Login() {
    if (AccountService* a = account()) a->cancel_login();
    // The cover comes off here without waiting for the service to report the cancel; a later
    // cover_game(false) from AuthCallback sets the same values again.
    cover_game(false);
}

void Facebook_Manager::AuthCallback(const LoginResult& result) {
    // Done first, so that each early return below leaves the game running.
    cover_game(false);
    AccountService* a = account();
    if (!result.logged_in || !a || !a->IsLoggedIn()) {
        log::info("User cancelled login");
        // Failures come through this branch as well as cancellations. Only a failure with an error
        // text opens the dialog; a player who cancelled is not told so.
        if (!result.cancelled && !result.error.empty()) {
            log::warning("login: " + result.error);
            tell(world(), kLoginFailed.in(world().services().get<prefs::PrefStore>().get_int(
                              "SELECTED_LANGUAGE")));
        }
        return;
    }
    facebookIDMy = a->user_id();
    log::info(facebookIDMy);
    for (const auto& p : result.granted) log::info(p);
    prefs::PrefStore& s = world().services().get<prefs::PrefStore>();
    s.set_string("LoggedType", "Facebook");
    // The boards promise "Login To Get 500 Coin": the first login pays it, once.
    if (s.get_int("OneTimeLogin_Reward") == 0) {
        frontend::add_coins(s, kLoginReward);
        s.set_int("OneTimeLogin_Reward", 1);
    }
    // One save covers the login type, the coins and the reward flag. FBLogout leaves the flag
    // alone, so a first login takes 200 coins to 700 and the next one adds nothing.
    s.save();
    LoggedIn = true;
    // Only when the login was made from the home's selection dialog, which is then done with. The
    // first-time value is written only over 0, so one set earlier stays.
    if (auto* home = frontend::HomeScreen::instance; home && &home->world() == &world() &&
                                                     home->Login_Selection_Can &&
                                                     home->Login_Selection_Can->active_self()) {
        show(home->Login_Selection_Can, false);
        show(home->Login_EnterName_Can, false);
        if (s.get_int("MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW") == 0)
            s.set_int("MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW", 100);
    }
    initSession();
}

// Only the stored type changes here; the next Get_PlayerName sees it and shows the guest.
void Facebook_Manager::BT_PlayAS_Guest() {
    world().services().get<prefs::PrefStore>().set_string("LoggedType", "Guest");
}

void Facebook_Manager::FBLogout() {
    // Without a login there is nothing to undo, and going on would give a guest a new random name.
    if (!LoggedIn) return;
    if (auto* chat = Chat_Status_Manager::of(world())) chat->Disconnect();
    if (AccountService* a = account()) a->LogOut();
    LoggedIn = false;
    if (auto* friends = Facebook_Friend_List::of(world())) friends->Logout_To_All_Friend_Empty();
    show(Login_Button, true);
    show(Logout_Button, false);
    show(Guest_Avtar_Obj, true);
    prefs::PrefStore& s = world().services().get<prefs::PrefStore>();
    // Must be stored before initSession at the end, which reads it to take the guest's branch.
    s.set_string("LoggedType", "Guest");
    s.save();
    // Also needed before initSession, as show_guest draws this name; a result looks like
    // "Guest512".
    s.set_string("MAIN_Player_NAME", "Guest" + std::to_string(world().random().range(200, 999)));
    s.set_string("User_Name", "Guest");
    avatarMy = facebookAvatar = nullptr;
    if (auto* rooms = rooms::PhotonManager::of(world()))
        rooms->FB_Login_Photon(s.get_string("MAIN_Player_NAME"));
    initSession();
}

// Runs every kRefreshPeriod, 0.5 seconds. The name is redrawn for everybody, the avatar only for a
// guest; an account's picture is left as initSession set it.
void Facebook_Manager::Get_PlayerName() {
    prefs::PrefStore& s = world().services().get<prefs::PrefStore>();
    show_name(s.get_string("MAIN_Player_NAME"));
    if (!(s.get_string("LoggedType") == "Facebook" && logged_in())) show_guest();
}

// Does nothing without a login. The callback captures nothing, so it may run after this component
// is gone.
void Facebook_Manager::app_request(nlohmann::json body) {
    AccountService* a = account();
    if (!a || !logged_in()) return;
    a->post("/me/apprequests", std::move(body), [](const GraphResult& g) {
        if (g.ok) {
            log::info("invitation sent: " + g.body.dump());
        } else {
            log::warning("invitation not sent: " + g.error);
        }
    });
}

void Facebook_Manager::FB_Invite_Friends_App_User() {
    // Read at each press, so a changed language shows in the next invitation.
    const int language = world().services().get<prefs::PrefStore>().get_int("SELECTED_LANGUAGE");
    app_request({{"message", std::string(kInvitePlayers.in(language))},
                 {"title", ""},
                 {"filter", "app_users"}});
}

void Facebook_Manager::FB_Invite_Friends_All_User() {
    const int language = world().services().get<prefs::PrefStore>().get_int("SELECTED_LANGUAGE");
    app_request({{"message", std::string(kInvitePlayers.in(language))},
                 {"title", std::string(kInviteTitle.in(language))},
                 {"filter", "all"}});
}

}  // namespace manja::social
