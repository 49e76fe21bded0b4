// The online canvas: the room form (create pane with the name, avatar and drop-downs; join pane
// with the lobby's room list), the private-room panel and the waiting room.

#include "scenes/home_screen/room_canvases.hpp"

#include <string>

#include "frontend/home_screen.hpp"
#include "platform/art/art_library.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/shine_effect.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/tween_animation.hpp"
#include "rooms/photon_manager.hpp"
#include "rooms/share_room_code.hpp"
#include "scenes/home_screen/home_widgets.hpp"

namespace manja::scenes {

using namespace home_ui;
using rooms::PhotonManager;

namespace {

// overlay() uses 20 unless told otherwise, so a value at or above that would stop such dialogs
// from sorting over this canvas.
constexpr int kOnlineSortOrder = 15;  // over the home canvases, under the message dialog
// The avatars stand 180 units apart from x = -420, so four of them sit at -420, -240, -60 and 120.
// One more would land at 300.
constexpr int kRoomAvatars = 4;
// The room panels are laid out 1600 units wide; drawn at this scale they also fit the 1440 units
// of a 4:3 screen, with a margin.
constexpr float kAreaScale = 0.86f;

// Binds two operations to one button: the home controller's click sound, then the room manager's
// own operation. `args` goes to the second alone. The operation is given without its
// "PhotonManager." prefix, which is added here.
ui::Button& room_button(World& w, const char* name, Transform& parent, Vec2 anchor, Vec2 size,
                        Vec2 pos, frontend::HomeScreen& home, PhotonManager& m,
                        const std::string& operation, std::string english, std::string portuguese,
                        std::vector<Value> args = {}, Vec4 colour = kButtonColour) {
    // The empty braces are the sound's argument list; they also have to be there so that `colour`
    // lands in the right parameter.
    ui::Button& b = button(w, name, parent, anchor, size, pos, home, "BT_ButtonSound",
                           std::move(english), std::move(portuguese), {}, colour);
    b.bind(m, "PhotonManager." + operation, std::move(args));
    return b;
}

// Hands back the component so the caller can store it in the manager. The caption starts empty and
// has no language script, leaving its text to the drop-down.
ui::Dropdown& dropdown(World& w, const char* name, Transform& parent, Vec2 pos,
                       std::vector<std::string> options) {
    GameObject& o = placed(w, name, parent, {0.5f, 1}, {300, 80}, pos);
    o.add_component<ui::Image>().color = {0.97f, 0.96f, 0.92f, 1};
    auto& d = o.add_component<ui::Dropdown>();
    d.options = std::move(options);
    d.caption = &label(w, "Caption", o.transform(), {0.5f, 0.5f}, {280, 80}, {0, 0}, 40, "");
    d.caption->color = {0.08f, 0.08f, 0.12f, 1};
    // Comes after the options and the caption so that both are in place for the first choice. The
    // quiet setter is used because this is set-up, not a choice by the player.
    d.set_value_without_notify(0);
    return d;
}

// Keeps the order of `values`, so an option's index is also the index of its number in the list.
// With the unit " min", the values 2 and 5 become "2 min" and "5 min".
std::vector<std::string> texts_of(const std::vector<int>& values, const std::string& unit) {
    std::vector<std::string> out;
    for (int v : values) out.push_back(std::to_string(v) + unit);
    return out;
}

// Lays out the name row, the avatars, the named room and the quick match from top to bottom, with
// y running negative from the pane's top edge. Widgets the manager works with later are stored in
// its members along the way. The player, time and ping lists must be filled already, since their
// texts are copied into the drop-downs here and later changes to the lists would not show.
void build_create_pane(World& w, frontend::HomeScreen& home, PhotonManager& m, Transform& area) {
    GameObject& pane = placed(w, "Create_Pane", area, {0.5f, 0.5f}, {1500, 650}, {0, -65});
    m.Create_Pane = &pane;
    Transform& p = pane.transform();
    // The player's name and avatar for online play.
    label(w, "Name_LBL", p, {0.5f, 1}, {300, 90}, {-560, -10}, 44, "NAME", "NOME");
    m.PlayerNameInput = &text_field(w, "Online_PlayerName_Input", p, {0.5f, 1}, {520, 90},
                                    {-150, -10}, "Your name", "Seu nome");
    room_button(w, "BT_Save_Name", p, {0.5f, 1}, {220, 90}, {260, -10}, home, m,
                "OnLoginButtonClicked", "SAVE", "SALVAR");
    for (int i = 0; i < kRoomAvatars; ++i) {
        const float x = -420.f + 180.f * static_cast<float>(i);
        GameObject& frame =
            placed(w, "Avtar_Frame_" + std::to_string(i + 1), p, {0.5f, 1}, {140, 140}, {x, -115});
        frame.add_component<ui::Image>().color = {0.2f, 0.26f, 0.4f, 1};
        frame.add_component<ui::TweenAnimation>();
        frame.add_component<ui::ShineEffect>().set_enabled(false);
        // Larger than the picture on purpose of the rim: 160 against 124 leaves 18 units of glow
        // showing on each side.
        GameObject& glow = placed(w, "Glow", frame.transform(), {0.5f, 0.5f}, {160, 160});
        glow.add_component<ui::Image>().color = {1, 0.85f, 0.3f, 0.9f};
        glow.set_active(false);
        GameObject& pic = placed(w, "Avatar", frame.transform(), {0.5f, 0.5f}, {124, 124});
        // The picture is picked with the loop's own index from 0, unlike the button's argument
        // below, which starts at 1.
        pic.add_component<ui::RawImage>().texture = home_art().avatar(1, i);
        // A bare button on the frame, not one from room_button(), so it has a single binding and
        // no click sound from the home controller.
        auto& b = frame.add_component<ui::Button>();
        b.bind(m, "PhotonManager.BT_Avtar_Index_SET", {Value(i + 1)});
        // Pushed in loop order, so entry i belongs to the button that passes i + 1: the glow at
        // index 0 goes with the argument 1.
        m.Avtar_Glow_FirstRun.push_back(&glow);
    }
    // A named public room.
    label(w, "RoomName_LBL", p, {0.5f, 1}, {300, 90}, {-560, -290}, 44, "ROOM", "SALA");
    m.RoomNameInputField = &text_field(w, "RoomName_Input", p, {0.5f, 1}, {520, 90}, {-150, -290},
                                       "Room name", "Nome da sala");
    label(w, "Players_LBL", p, {0.5f, 1}, {300, 50}, {-400, -392}, 34, "PLAYERS", "JOGADORES");
    // The list's order becomes the option order, which is what lets a chosen index be traced back
    // to a number.
    m.PlayerDropdown =
        &dropdown(w, "Player_Dropdown", p, {-400, -445}, texts_of(m.selectPlayerList, ""));
    label(w, "Time_LBL", p, {0.5f, 1}, {300, 50}, {-50, -392}, 34, "MINUTES", "MINUTOS");
    m.TimeDropdown =
        &dropdown(w, "Time_Dropdown", p, {-50, -445}, texts_of(m.selectTimeList, " min"));
    label(w, "Ping_LBL", p, {0.5f, 1}, {300, 50}, {300, -392}, 34, "MAX PING", "PING MÁX");
    m.PingDropdown =
        &dropdown(w, "Ping_Dropdown", p, {300, -445}, texts_of(m.selectPingList, " ms"));
    m.CreateRoomButton =
        &room_button(w, "BT_Create_Named_Room", p, {0.5f, 1}, {300, 90}, {330, -290}, home, m,
                     "OnCreateRoomButtonClicked", "CREATE", "CRIAR");
    room_button(w, "BT_Quick_Match", p, {0.5f, 1}, {460, 100}, {0, -540}, home, m, "SkipUserName",
                "QUICK MATCH", "PARTIDA RÁPIDA");
}

// Takes no home controller because nothing in this pane is a button made here. It sets up the
// headings and an empty list, and leaves the content where room rows go in RoomListContent.
void build_join_pane(World& w, PhotonManager& m, Transform& area) {
    GameObject& pane = placed(w, "Join_Pane", area, {0.5f, 0.5f}, {1500, 650}, {0, -65});
    m.Join_Pane = &pane;
    Transform& p = pane.transform();
    // The three arrays run in parallel and the loop count is a fixed 4, so a new column needs an
    // entry in each and a new count. The English heading also names the object, as in "Head_ROOM".
    const char* heads[] = {"ROOM", "PLAYERS", "TIME", "PING"};
    const char* heads_pt[] = {"SALA", "JOGADORES", "TEMPO", "PING"};
    const float xs[] = {-410, -10, 190, 375};
    for (int i = 0; i < 4; ++i)
        label(w, std::string("Head_") + heads[i], p, {0.5f, 1}, {260, 60}, {xs[i], -10}, 34,
              heads[i], heads_pt[i]);
    m.RoomListContent =
        &scrolled_list(w, "RoomList_View", "RoomList_Content", p, {1320, 560}, {0, -75});
    // At 90 units a row, the 560-unit window has room for six full rows, 540 units, and a strip of
    // the seventh.
    m.room_row_height = 90;
}

// Holds the two tabs and the two panes. Both panes take up the same rectangle and neither is
// hidden here, so which of them shows is up to code that holds Create_Pane and Join_Pane.
void build_room_form(World& w, frontend::HomeScreen& home, PhotonManager& m, Transform& can) {
    GameObject& area = placed(w, "CreateJoin", can, {0.5f, 0.5f}, {1600, 800}, {0, 10});
    // Children are placed in unscaled units. The 1600 by 800 area comes out at 1376 by 688, which
    // leaves 32 units at each side of a 1440-unit screen.
    area.transform().set_local_scale(Vec3(kAreaScale, kAreaScale, 1));
    area.add_component<ui::Image>().color = kPanelColour;
    m.createJoin = &area;
    Transform& a = area.transform();
    // The manager keeps the tab's object, not its Button component, so the call ends in
    // game_object().
    m.Create_Tab = &room_button(w, "BT_Create_Tab", a, {0.5f, 1}, {420, 100}, {-230, -20}, home, m,
                                "BT_Create_Room", "CREATE ROOM", "CRIAR SALA")
                        .game_object();
    m.Join_Tab = &room_button(w, "BT_Join_Tab", a, {0.5f, 1}, {420, 100}, {230, -20}, home, m,
                              "BT_Join_Room", "JOIN ROOM", "ENTRAR NA SALA")
                      .game_object();
    build_create_pane(w, home, m, a);
    build_join_pane(w, m, a);
}

// Has the same place, size and scale as the room form, so one can stand in for the other. The area
// starts hidden, and several children have a hidden state of their own, so showing the area alone
// does not bring them up.
void build_waiting_room(World& w, frontend::HomeScreen& home, PhotonManager& m, Transform& can) {
    GameObject& area = placed(w, "PlayerList", can, {0.5f, 0.5f}, {1600, 800}, {0, 10});
    area.transform().set_local_scale(Vec3(kAreaScale, kAreaScale, 1));
    area.add_component<ui::Image>().color = kPanelColour;
    area.set_active(false);
    m.playerList = &area;
    Transform& a = area.transform();
    GameObject& bg = placed(w, "Private_Room_BG", a, {0.5f, 1}, {1600, 8}, {0, -4});
    bg.add_component<ui::Image>().color = {1, 0.8f, 0.25f, 1};
    // Hidden separately from the area, so the strip appears only once it is switched on itself;
    // the manager gets the pointer to do so.
    bg.set_active(false);
    m.Private_Room_BG = &bg;
    GameObject& panel = placed(w, "PlayerList_Panel", a, {0.5f, 0.5f}, {1600, 800});
    // Stores the transform, as a parent for what goes into the panel. It has the area's full size
    // and centre, so positions inside match those of the area.
    m.PlayerListPanel = &panel.transform();
    label(w, "VS_TXT", a, {0.5f, 0.5f}, {200, 120}, {0, 45}, 90, "VS");

    // Who is still to come: the opponent's place, while we wait.
    GameObject& figure =
        placed(w, "Wait_Join_Demo_Player", a, {0.5f, 0.5f}, {500, 520}, {450, 45.4f});
    figure.add_component<ui::Image>().color = {0.1f, 0.13f, 0.22f, 0.9f};
    label(w, "Searching_TXT", figure.transform(), {0.5f, 0.5f}, {460, 80}, {0, 40}, 44,
          "SEARCHING...", "PROCURANDO...");
    // Empty, and without a Portuguese text, so no language script is there to replace what is
    // written into it at run time.
    m.joinTimeShow =
        &label(w, "JoinTime_TXT", figure.transform(), {0.5f, 0.5f}, {460, 80}, {0, -50}, 44, "");
    figure.set_active(false);
    m.Wait_Join_Demo_Player = &figure;

    // The text sits in a holder of its own, so Countdown_Obj can show or hide the line while
    // Countdown_TXT changes only the words.
    GameObject& countdown = placed(w, "Countdown_Obj", a, {0.5f, 0}, {1500, 80}, {0, 100});
    m.Countdown_TXT =
        &label(w, "Countdown_TXT", countdown.transform(), {0.5f, 0.5f}, {1500, 80}, {0, 0}, 44, "");
    countdown.set_active(false);
    m.Countdown_Obj = &countdown;

    // The empty braces stand for "no arguments" and are needed to reach the colour parameter after
    // them.
    m.BackButton = &room_button(w, "BT_Leave_Room", a, {0, 0}, {260, 100}, {60, 20}, home, m,
                                "OnLeaveGameButtonClicked", "LEAVE", "SAIR", {}, kBackColour)
                        .game_object();
    m.StartButton = &room_button(w, "BT_Start_Game", a, {1, 0}, {300, 100}, {-60, 20}, home, m,
                                 "OnStartGameButtonClicked", "START", "INICIAR");
    // Starts hidden even when the waiting room shows. StartButton holds the Button component,
    // whereas BackButton holds an object, so the two are switched in different ways.
    m.StartButton->game_object().set_active(false);

    // The private room's code, and sharing it.
    GameObject& code = placed(w, "Room_Code_Display", a, {0.5f, 1}, {1000, 80}, {0, -14});
    label(w, "Code_LBL", code.transform(), {0, 0.5f}, {380, 80}, {20, 0}, 40, "ROOM CODE",
          "CÓDIGO DA SALA");
    m.Room_Code_TXT =
        &label(w, "Room_Code_TXT", code.transform(), {0.5f, 0.5f}, {240, 80}, {0, 0}, 52, "");
    // The share component and the manager point at the same Text, so the code on display is the
    // one text both work with. Replacing that label means updating both pointers.
    auto& share = code.add_component<rooms::Share_Room_Code>();
    share.Room_Code_TXT = m.Room_Code_TXT;
    // Uses button() because its second binding goes to the share component; room_button() would
    // direct it to the room manager.
    ui::Button& share_bt = button(w, "BT_Share_Code", code.transform(), {1, 0.5f}, {220, 80},
                                  {-20, 0}, home, "BT_ButtonSound", "SHARE", "PARTILHAR");
    share_bt.bind(share, "Share_Room_Code.shareApp_With_RoomCode");
    code.set_active(false);
    m.Room_Code_Display = &code;
}

// Starts hidden and offers two ways in: a button that creates a room with a code, and a field with
// a button that joins by code.
void build_private_panel(World& w, frontend::HomeScreen& home, PhotonManager& m, Transform& can) {
    GameObject& panel = placed(w, "Private_Room_Panel", can, {0.5f, 0.5f}, {1100, 640}, {0, -40});
    panel.add_component<ui::Image>().color = kPanelColour;
    panel.set_active(false);
    m.Private_Room_Panel = &panel;
    Transform& p = panel.transform();
    label(w, "Private_Title", p, {0.5f, 1}, {1000, 90}, {0, -40}, 56, "PRIVATE ROOM",
          "SALA PRIVADA");
    room_button(w, "BT_Create_Private", p, {0.5f, 1}, {560, 110}, {0, -170}, home, m,
                "Room_Create_Code_2", "CREATE WITH CODE", "CRIAR COM CÓDIGO");
    m.RoomCodeInputField =
        &text_field(w, "RoomCode_Input", p, {0.5f, 1}, {360, 100}, {-150, -360}, "Code", "Código");
    // Has to follow text_field(), which sets a limit of 16 for each field it makes.
    m.RoomCodeInputField->character_limit = 4;
    m.JoinCodeButton = &room_button(w, "BT_Join_Code", p, {0.5f, 1}, {300, 100}, {220, -360}, home,
                                    m, "BT_JoinRoom_WithCode", "JOIN", "ENTRAR");
}

}  // namespace

// Must run after the home canvases are built, because it copies pointers to the message dialog and
// the name dialog from the home controller. The order inside matters too: the manager's object is
// made inactive, filled by the three builders, and switched on last.
void build_room_canvases(World& w, frontend::HomeScreen& home) {
    register_room_entry_templates(w);
    GameObject& can = canvas(w, "Online_Can", kOnlineSortOrder, false, {0.03f, 0.05f, 0.1f, 0.94f});
    Transform& c = can.transform();
    // A root object of its own, not a child of the canvas, so hiding Online_Can does not switch
    // the manager off with it.
    GameObject& holder = w.create("PhotonManager");
    // Filled before the manager wakes: its creation reads the drop-downs.
    holder.set_active(false);
    auto& m = holder.add_component<PhotonManager>();
    m.Online_Can = &can;
    label(w, "Online_Title", c, {0.5f, 1}, {1200, 90}, {0, -15}, 60, "PLAY ONLINE", "JOGAR ONLINE");
    room_button(w, "BT_Close_Online", c, {1, 1}, {90, 90}, {-60, -60}, home, m, "BT_Close_Online",
                "X", {}, {}, kBackColour);
    build_room_form(w, home, m, c);
    build_waiting_room(w, home, m, c);
    build_private_panel(w, home, m, c);
    // These three are copies of the pointers as they stand now. The home controller's members have
    // to be set before this point, and changing them later would not reach the manager.
    m.Valid_Info_Dialog = home.Info_Can;
    m.Valid_info_TXT = home.Info_TXT;
    m.Login_EnterName_Obj = home.Login_EnterName_Can;
    // Keep this last: a member assigned below it would still be unset when the manager wakes.
    holder.set_active(true);
}

}  // namespace manja::scenes
