// The account panel of the home canvas, the notice shown while the browser has the login page,
// the friends panel over a challenge room and the invitation dialog.

#include "scenes/home_screen/social_canvases.hpp"

#include "frontend/home_screen.hpp"
#include "platform/art/art_library.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "scenes/home_screen/home_widgets.hpp"
#include "scenes/home_screen/social_widgets.hpp"
#include "social/chat_status_manager.hpp"
#include "social/facebook_friend_list.hpp"
#include "social/facebook_manager.hpp"
#include "social/get_fb_profile.hpp"
#include "social/photon_chat_listener.hpp"

namespace manja::scenes {

using namespace home_ui;

namespace {

constexpr int kFriendsSortOrder = 18;     // over the waiting room
constexpr int kInvitationSortOrder = 38;  // over every screen, under the message dialog
// The highest of the three orders, so the login notice covers an open invitation (38) as well as
// the friends panel (18).
constexpr int kLoginWaitSortOrder = 45;
constexpr Vec2 kAccountPanel{340, 200};

// Builds the account box on the home canvas and stores its parts in the account manager. Without a
// home canvas it returns at once and leaves those fields unfilled.
void build_account_panel(World& w, frontend::HomeScreen& home, social::Facebook_Manager& fb) {
    Transform* h = home.HomeScreen_Can ? &home.HomeScreen_Can->transform() : nullptr;
    if (!h) return;
    // Under the coin count in the top right corner.
    GameObject& panel = placed(w, "Account_Panel", *h, {1, 1}, kAccountPanel, {-50, -165});
    auto& face = panel.add_component<ui::Image>();
    face.color = kPanelColour;
    // The face is made for the same size constant the panel is placed with, so the two stay in
    // step when the size changes.
    face.sprite = panel_face(kAccountPanel);
    Transform& p = panel.transform();
    GameObject& frame = placed(w, "Home_Avatar_Frame", p, {0, 1}, {96, 96}, {14, -14});
    frame.add_component<ui::Image>().color = {0.08f, 0.1f, 0.18f, 1};
    GameObject& pic = placed(w, "Home_SC_playerAvatar", frame.transform(), {0.5f, 0.5f}, {90, 90});
    pic.add_component<ui::RawImage>().texture = home_art().avatar(1, 0);
    // Both fields point to the same object, so a picture set through either one appears in the
    // same place.
    fb.Home_SC_playerAvatar = &pic;
    fb.playerAvatar = &pic;
    // Uses plain_text, as the invitation dialog does for a challenger's name, so a player's name
    // is not read as markup.
    ui::Text& name = widgets::plain_text(w, "Home_Player_Name", p, {0, 1}, {214, 56}, {120, -14},
                                         36, ui::TextAnchor::MiddleLeft);
    fb.playerName = &name.game_object();
    ui::Text& guest =
        label(w, "Guest_Avtar_Obj", p, {0, 1}, {214, 40}, {120, -70}, 28, "GUEST", "CONVIDADO");
    guest.alignment = ui::TextAnchor::MiddleLeft;
    guest.color = {0.75f, 0.8f, 0.9f, 1};
    fb.Guest_Avtar_Obj = &guest.game_object();
    fb.Login_Button = &target_button(w, "BT_Account_Login", p, {0.5f, 0}, {312, 70}, {0, 14}, home,
                                     fb, "Facebook_Manager.FBLogin", "LOG IN", "ENTRAR", {}, 34)
                           .game_object();
    fb.Logout_Button =
        &target_button(w, "BT_Account_Logout", p, {0.5f, 0}, {312, 70}, {0, 14}, home, fb,
                       "Facebook_Manager.FBLogout", "LOG OUT", "SAIR", {}, 34, kBackColour)
             .game_object();
    // Login and logout have the same size and position. Hiding one keeps them from lying on top of
    // each other, and the panel starts in its logged-out look.
    fb.Logout_Button->set_active(false);
    // One pass fills both sets, so an index means the same avatar number in each.
    for (int i = 0; i < art::kAvatarsPerSet; ++i) {
        fb.All_Guest_Avtar.push_back(home_art().avatar(1, i));
        fb.All_Guest_Avtar_China.push_back(home_art().avatar(2, i));
    }
}

// Builds the notice shown while the login page is open elsewhere. Its message starts empty and is
// reached through Login_Wait_TXT, and its one button runs the manager's cancel operation.
void build_login_wait(World& w, frontend::HomeScreen& home, social::Facebook_Manager& fb) {
    GameObject& can = canvas(w, "Login_Wait_Can", kLoginWaitSortOrder, false, {0, 0, 0, 0.75f});
    GameObject& panel = placed(w, "Panel", can.transform(), {0.5f, 0.5f}, {1100, 480});
    panel.add_component<ui::Image>().color = kPanelColour;
    Transform& p = panel.transform();
    label(w, "Title", p, {0.5f, 1}, {1000, 100}, {0, -40}, 60, "MANJA ACCOUNT", "CONTA MANJA");
    fb.Login_Wait_TXT = &label(w, "Login_Wait_TXT", p, {0.5f, 0.5f}, {960, 160}, {0, 10}, 42, "");
    fb.Login_Wait_TXT->horizontal_overflow = ui::HorizontalOverflow::Wrap;
    target_button(w, "BT_Cancel_Login", p, {0.5f, 0}, {320, 100}, {0, 40}, home, fb,
                  "Facebook_Manager.BT_Cancel_Login", "CANCEL", "CANCELAR", {}, 0, kBackColour);
    // The field holds the whole canvas, so switching it off removes the dark backdrop together
    // with the panel.
    fb.Login_Wait_Can = &can;
}

void build_friends_panel(World& w, frontend::HomeScreen& home, social::Facebook_Friend_List& list) {
    // A dialog over the waiting room: the room shows again when it closes.
    GameObject& can = canvas(w, "Friends_Can", kFriendsSortOrder, false, {0, 0, 0, 0.6f});
    GameObject& panel = placed(w, "Friends_Menu", can.transform(), {0.5f, 0.5f}, {940, 820});
    panel.add_component<ui::Image>().color = kPanelColour;
    // This is the canvas and not the child object named Friends_Menu, so hiding it also takes away
    // the backdrop over the waiting room.
    list.friendsMenu = &can;
    Transform& p = panel.transform();
    label(w, "Friends_Title", p, {0.5f, 1}, {700, 100}, {0, -30}, 56, "CHALLENGE A FRIEND",
          "DESAFIE UM AMIGO");
    target_button(w, "BT_Close_Friends", p, {1, 1}, {90, 90}, {-30, -30}, home, list,
                  "Facebook_Friend_List.BT_Close_Friends", "X", {}, {}, 0, kBackColour);
    ui::RectTransform& content =
        scrolled_list(w, "Friends_View", "Friends_List", p, {880, 660}, {0, -140});
    // scrolled_list returns the content that moves, and its parent is the fixed view. The "no
    // friends" message hangs on the view, so it does not scroll and is not mixed in with the
    // children of the list.
    Transform& view = *content.transform().parent();
    list.list = &content.transform();
    // At this height the 660 high view holds six rows.
    list.row_height = 110;
    ui::Text& none = label(w, "No_Friend_Msg_Obj", view, {0.5f, 0.5f}, {800, 200}, {0, 0}, 40,
                           "None of your friends has a Manja account yet.",
                           "Nenhum dos seus amigos tem uma conta Manja ainda.");
    none.horizontal_overflow = ui::HorizontalOverflow::Wrap;
    none.game_object().set_active(false);
    list.No_Friend_Msg_Obj = &none.game_object();
}

// Builds the challenge dialog with three buttons for two situations: ACCEPT and REJECT side by
// side, or a single OK in the middle. The component receives all three so that it can switch
// between them.
void build_invitation_dialog(World& w, frontend::HomeScreen& home, social::PhotonChatListener& d) {
    GameObject& can = canvas(w, "Invitation_Can", kInvitationSortOrder, false, {0, 0, 0, 0.6f});
    d.dialog = &can;
    GameObject& panel = placed(w, "Panel", can.transform(), {0.5f, 0.5f}, {1100, 480});
    panel.add_component<ui::Image>().color = kPanelColour;
    Transform& p = panel.transform();
    label(w, "Title", p, {0.5f, 1}, {1000, 100}, {0, -30}, 60, "CHALLENGE!", "DESAFIO!");
    // The challenger's name comes from another player: shown as it is, never read as markup.
    d.text = &widgets::plain_text(w, "Invitation_TXT", p, {0.5f, 0.5f}, {980, 160}, {0, 20}, 44,
                                  ui::TextAnchor::MiddleCenter);
    d.acceptButton = &target_button(w, "BT_Accept_Invitation", p, {0.5f, 0}, {320, 100}, {-190, 40},
                                    home, d, "PhotonChatListener.BT_Accept", "ACCEPT", "ACEITAR")
                          .game_object();
    d.rejectButton =
        &target_button(w, "BT_Reject_Invitation", p, {0.5f, 0}, {320, 100}, {190, 40}, home, d,
                       "PhotonChatListener.BT_Reject", "REJECT", "RECUSAR", {}, 0, kBackColour)
             .game_object();
    // OK runs the same operation as REJECT. It spans -160 to 160 and so overlaps both of the
    // others, which is why it starts hidden.
    d.okButton = &target_button(w, "BT_OK_Invitation", p, {0.5f, 0}, {320, 100}, {0, 40}, home, d,
                                "PhotonChatListener.BT_Reject", "OK", "OK")
                      .game_object();
    d.okButton->set_active(false);
}

}  // namespace

// Creates the social components and then their screens, in an order that matters: the friend entry
// template first, the components on an inactive holder next, then the panels that fill their
// fields, and the holder's activation last. The home screen must already have its canvas and its
// name input, since both are read here.
void build_social_canvases(World& w, frontend::HomeScreen& home) {
    register_friend_entry_template(w);
    // The picture holder lives through every scene; the first one wins.
    GameObject& profile = w.create("FB_Profile");
    profile.add_component<social::Get_FB_Profile>();

    GameObject& holder = w.create("Social");
    // Filled before the components wake: the account manager's start reads its places.
    holder.set_active(false);
    auto& chat = holder.add_component<social::Chat_Status_Manager>();
    chat.GameVersionCode = "1.0";
    auto& list = holder.add_component<social::Facebook_Friend_List>();
    auto& dialog = holder.add_component<social::PhotonChatListener>();
    auto& fb = holder.add_component<social::Facebook_Manager>();
    // The pointer is copied once, so an input assigned to the home screen later would not reach
    // the account manager.
    fb.PlayerNameInput_SettingDialog = home.PlayerNameInput_SettingDialog;
    build_account_panel(w, home, fb);
    build_login_wait(w, home, fb);
    build_friends_panel(w, home, list);
    build_invitation_dialog(w, home, dialog);
    build_tournament_canvases(w, home);
    // Has to stay last. Components wake here, and a panel built after this line would leave its
    // fields empty when they start.
    holder.set_active(true);
}

}  // namespace manja::scenes
