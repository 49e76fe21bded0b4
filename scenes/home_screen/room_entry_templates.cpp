// The two entries the room manager makes: a row of the room list and a player of the waiting
// room.

#include "platform/art/art_library.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "rooms/photon_manager.hpp"
#include "rooms/player_list_custom.hpp"
#include "rooms/room_list_entry.hpp"
#include "scenes/home_screen/home_widgets.hpp"
#include "scenes/home_screen/room_canvases.hpp"

namespace manja::scenes {

using namespace home_ui;

namespace {

constexpr float kRowWidth = 1300;
// The row's own rectangle is 8 less than this, 82 high, and its button 24 less, 66, while the text
// cells keep the full 90.
constexpr float kRowHeight = 90;

// Makes one column of a row, starting with no text. Its x is measured from the row's left edge,
// and each column begins where the one before ends: 30 + 470 = 500, 500 + 200 = 700, 700 + 200 =
// 900. Widening one column therefore means moving those to its right.
ui::Text& cell(World& w, const char* name, Transform& row, float x, float width) {
    ui::Text& t = label(w, name, row, {0, 0.5f}, {width, kRowHeight}, {x, 0}, 40, "");
    t.horizontal_overflow = ui::HorizontalOverflow::Wrap;
    return t;
}

GameObject& room_entry(World& w) {
    GameObject& row = w.create("RoomListEntry");
    auto& rt = row.add_component<ui::RectTransform>();
    // Anchor and pivot both sit at the top middle, so a y of 0 puts the row's top edge on its
    // parent's top edge and negative values move it down.
    rt.anchor_min = rt.anchor_max = {0.5f, 1};
    rt.pivot = {0.5f, 1};
    rt.size_delta = {kRowWidth, kRowHeight - 8};
    row.add_component<ui::Image>().color = {0.14f, 0.2f, 0.33f, 0.95f};
    auto& e = row.add_component<rooms::RoomListEntryPrefab>();
    Transform& t = row.transform();
    e.roomNameText = &cell(w, "RoomName_TXT", t, 30, 470);
    e.roomNameText->alignment = ui::TextAnchor::MiddleLeft;
    e.PlayersNumber = &cell(w, "Players_TXT", t, 500, 200);
    e.TimeText = &cell(w, "Time_TXT", t, 700, 200);
    e.maxPing = &cell(w, "Ping_TXT", t, 900, 170);
    e.joinRoomButton = &widgets::button(w, "Join_BT", t, {1, 0.5f}, {200, kRowHeight - 24},
                                        {-20, 0}, kButtonColour);
    label(w, "Label", e.joinRoomButton->transform(), {0.5f, 0.5f}, {200, 60}, {0, 0}, 36, "JOIN",
          "ENTRAR");
    return row;
}

GameObject& player_entry(World& w) {
    art::ArtLibrary& art = home_art();
    GameObject& card = w.create("PlayerListEntry");
    card.add_component<ui::RectTransform>().place({0.5f, 0.5f}, {500, 520}, {-450, 45.4f});
    card.add_component<ui::Image>().color = {0.12f, 0.17f, 0.3f, 0.96f};
    auto& e = card.add_component<rooms::PlayerListCustom>();
    Transform& t = card.transform();
    // Both sets grow in the same loop, so one index picks the same avatar number in either list.
    for (int i = 0; i < art::kAvatarsPerSet; ++i) {
        e.All_Avtar_Image.push_back(art.avatar(1, i));
        e.All_Avtar_Image_China.push_back(art.avatar(2, i));
    }
    e.Ind_PAK_SPR = {art.flag(1), art.flag(2)};
    // The order gives the index its meaning: 0 is no result, 1 a win and 2 a loss.
    e.Achieve_Result_Image = {art.result_icon(art::ResultMark::None),
                              art.result_icon(art::ResultMark::Win),
                              art.result_icon(art::ResultMark::Loss)};
    GameObject& avatar = placed(w, "Avatar_IMG", t, {0.5f, 1}, {200, 200}, {0, -40});
    e.Selected_Avtar_Player = &avatar.add_component<ui::RawImage>();
    GameObject& flag = placed(w, "Flag_IMG", t, {0.5f, 1}, {90, 60}, {180, -30});
    e.PlayerColorImage = &flag.add_component<ui::Image>();
    e.PlayerNameText = &label(w, "PlayerName_TXT", t, {0.5f, 1}, {480, 70}, {0, -250}, 48, "");
    // The slots stand 90 apart and are 70 wide, which leaves gaps of 20. Slot 0 is at x -180 and
    // slot 2 at 0; names count from one, so index 0 is Result_1.
    for (std::size_t i = 0; i < e.Last_5_Match.size(); ++i) {
        GameObject& slot = placed(w, "Result_" + std::to_string(i + 1), t, {0.5f, 1}, {70, 70},
                                  {-180.f + 90.f * static_cast<float>(i), -335});
        e.Last_5_Match[i] = &slot.add_component<ui::RawImage>();
    }
    // This text and the button after it take the same place at the foot of the card, and both are
    // left active here.
    ui::Text& ready = label(w, "Ready_TXT", t, {0.5f, 0}, {400, 70}, {0, 30}, 48,
                            "<color=#7CFF6A>READY</color>", "<color=#7CFF6A>PRONTO</color>");
    e.readyTxt = &ready;
    GameObject& ready_bt = placed(w, "Ready_BT", t, {0.5f, 0}, {300, 80}, {0, 25});
    ready_bt.add_component<ui::Image>().color = kButtonColour;
    e.PlayerReadyButton = &ready_bt.add_component<ui::Button>();
    label(w, "Label", ready_bt.transform(), {0.5f, 0.5f}, {300, 70}, {0, 0}, 40, "READY", "PRONTO");
    return card;
}

}  // namespace

// Hands the two builders over as functions without calling them. The keys are PhotonManager's own
// constants, so both sides use the same names.
void register_room_entry_templates(World& w) {
    w.register_template(rooms::PhotonManager::kRoomEntryTemplate, room_entry);
    w.register_template(rooms::PhotonManager::kPlayerEntryTemplate, player_entry);
}

}  // namespace manja::scenes
