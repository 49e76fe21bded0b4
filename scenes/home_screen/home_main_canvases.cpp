// The home canvas, the mode select and the level select with its strip of fifteen levels.

#include <string>

#include "frontend/home_screen.hpp"
#include "frontend/level_strip.hpp"
#include "frontend/rate_us_share.hpp"
#include "frontend/theme_components.hpp"
#include "platform/art/art_library.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/animation.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "scenes/home_screen/button_faces.hpp"
#include "scenes/home_screen/economy_ui_parts.hpp"
#include "scenes/home_screen/home_screen_parts.hpp"
#include "scenes/home_screen/home_widgets.hpp"

namespace manja::scenes {

using namespace home_ui;

void build_home_main_canvases(World& w, frontend::HomeScreen& home) {
    // Home.
    GameObject& can = canvas(w, "HomeScreen_Can", 0, true, {0, 0, 0, 0});
    home.HomeScreen_Can = &can;
    Transform& h = can.transform();
    ui::Text& title = label(w, "Title_TXT", h, {0.5f, 1}, {700, 170}, {0, -150}, 150, "MANJA");
    title.font_style = ui::FontStyle::Bold;
    lift(title);
    lift(label(w, "Subtitle_TXT", h, {0.5f, 1}, {900, 70}, {0, -330}, 52, "KITE FIGHTING",
               "LUTA DE PIPAS"));
    // In the top corner, clear of the title on a 4:3 screen; the count reads on from the coin.
    GameObject& coins = placed(w, "Coin_Panel", h, {1, 1}, kCoinPanelSize, {-50, -50});
    auto& coins_face = coins.add_component<ui::Image>();
    coins_face.color = kPanelColour;
    coins_face.sprite = panel_face(kCoinPanelSize);
    GameObject& coin_icon = placed(w, "Coin_Icon", coins.transform(), {0, 0.5f}, {72, 72}, {30, 0});
    coin_icon.add_component<ui::Image>().sprite = home_art().icon(art::Icon::Coin);
    ui::Text& coin_count = label(w, "TotalCoin_TXT", coins.transform(), {0, 0.5f},
                                 {kCoinPanelSize.x - 130, 90}, {115, 0}, 52, "0");
    coin_count.alignment = ui::TextAnchor::MiddleLeft;
    coin_count.game_object().add_component<frontend::TEXT_Update_LBL>();
    GameObject& flag = placed(w, "Mode_Flag", h, {0, 1}, {180, 120}, {140, -90});
    auto& flag_image = flag.add_component<ui::RawImage>();
    auto& theme = flag.add_component<frontend::IND_PAK_UI>();
    theme.All_Img = {home_art().flag(1), home_art().flag(2)};
    theme.M_RawImage = true;
    (void)flag_image;
    ui::Text& mode_name = label(w, "ModeName_TXT", h, {0, 1}, {180, 60}, {140, -215}, 40, "INDIA");
    mode_name.game_object().add_component<frontend::TEXT_Update_LBL>();
    lift(mode_name);

    button(w, "BT_HomeScreen_Play", h, {0.5f, 0.5f}, {520, 150}, {0, 40}, home,
           "BT_HomeScreen_Play", "PLAY", "JOGAR", {}, kButtonColour, 64);
    button(w, "BT_Inventory_KiteReel", h, {0.5f, 0.5f}, {520, 120}, {0, -130}, home,
           "BT_Inventory_KiteReel", "KITES & REELS", "PIPAS E CARRETÉIS");
    // Below the spin entry on the left; the spin entry itself comes with the wheel.
    button(w, "WatchVideo_TO_FreeCoin", h, {0, 0.5f}, {300, 110}, {140, -100}, home,
           "WatchVideo_TO_FreeCoin", "FREE +100", "GRÁTIS +100", {}, kVideoColour);

    // The small entries in a row above the banner's strip at the foot of the screen.
    struct Small {
        const char* name;
        const char* english;
        const char* portuguese;
    };
    const Small row[] = {{"BT_MoreGames", "MORE", "MAIS"},
                         {"BT_RateUs", "RATE", "AVALIAR"},
                         {"BT_Share", "SHARE", "PARTILHAR"},
                         {"Language_Main_BT", "LANGUAGE", "IDIOMA"},
                         {"BT_Setting_Open", "SETTINGS", "OPÇÕES"}};
    const Vec2 small{230, 100};
    const float font = caption_size(small.x, small.y, {"PARTILHAR", "LANGUAGE", "SETTINGS"});
    constexpr float kGap = 20;
    const float first = -2.0f * (small.x + kGap);
    auto& share_links = *home.get_component<frontend::RateUS_Share>();
    for (std::size_t i = 0; i < std::size(row); ++i) {
        const Small& e = row[i];
        const Vec2 at{first + static_cast<float>(i) * (small.x + kGap), 170 + small.y * 0.5f};
        const bool own = std::string_view(e.name) == "Language_Main_BT" ||
                         std::string_view(e.name) == "BT_Setting_Open";
        auto& b = button(w, e.name, h, {0.5f, 0}, small, at, home, own ? e.name : "BT_ButtonSound",
                         e.english, e.portuguese, {}, kBackColour, font);
        b.game_object().get_component<ui::RectTransform>()->pivot = {0.5f, 0.5f};
        if (own) continue;
        const std::string_view n = e.name;
        b.bind(share_links, n == "BT_Share"    ? "RateUS_Share.User_Share_TextURL"
                            : n == "BT_RateUs" ? "RateUS_Share.User_RateUS_Click"
                                               : "RateUS_Share.User_MoreGame_Click");
    }
    // The partner's game, when it is offered: on the right, facing the free coins, since a
    // sixth button in the row would run past the edge of a 4:3 screen.
    auto& extra = button(w, "Extra_Moregame_Button", h, {1, 0.5f}, {300, 110}, {-140, -100}, home,
                         "BT_ButtonSound", "NEW GAME", "NOVO JOGO", {}, kBackColour);
    extra.bind(share_links, "RateUS_Share.EXtra_MoreGame_Link_Open");
    home.Extra_Moregame_Button = &extra.game_object();

    // Coins paid by a rewarded video: over whichever screen the video was watched from, gone
    // again when they have risen.
    GameObject& rewards = canvas(w, "Reward_Can", 35, true, {0, 0, 0, 0});
    GameObject& burst =
        placed(w, "GetCoin_Particle", rewards.transform(), {0.5f, 0.5f}, {260, 260}, {0, 60});
    auto& coin = burst.add_component<ui::Image>();
    coin.sprite = home_art().icon(art::Icon::Coin);
    coin.raycast_target = false;
    burst.add_component<ui::Animation>().add_clip("CoinBurst", economy::pop_then_hide(0.8f));
    burst.set_active(false);
    home.GetCoin_Particle = &burst;
    auto& coin_text =
        label(w, "Coin_TXT_Anim", rewards.transform(), {0.5f, 0.5f}, {400, 120}, {0, 250}, 90, "");
    coin_text.color = {1, 0.85f, 0.2f, 1};
    coin_text.font_style = ui::FontStyle::Bold;
    coin_text.game_object().add_component<ui::Animation>().add_clip("CoinText",
                                                                    economy::pop_then_hide(0.8f));
    coin_text.game_object().set_active(false);
    home.Coin_TXT_Anim = &coin_text;

    // Mode select.
    GameObject& modes = canvas(w, "ModeSelect_Can", 0, false, {0, 0, 0, 0});
    home.ModeSelect_Can = &modes;
    Transform& m = modes.transform();
    lift(label(w, "ModeSelect_TXT", m, {0.5f, 1}, {1000, 120}, {0, -110}, 80, "SELECT MODE",
               "ESCOLHA O MODO"));
    const struct {
        const char* name;
        const char* en;
        const char* pt;
        Vec2 pos;
    } entries[] = {
        {"BT_Classic_Mode", "QUICK MODE", "MODO RÁPIDO", {-420, 120}},
        {"BT_Tournament_Mode", "LEVELS", "NÍVEIS", {0, 120}},
        {"BT_M_Mode_Offline", "OFFLINE ROOM", "SALA OFFLINE", {420, 120}},
        {"BT_M_Mode_Online", "PLAY ONLINE", "JOGAR ONLINE", {-420, -120}},
        {"BT_M_Mode_PrivateRoom", "PRIVATE ROOM", "SALA PRIVADA", {0, -120}},
        {"BT_M_Mode_FB_Login", "CHALLENGE FRIEND", "DESAFIAR AMIGO", {420, -120}},
    };
    // One size for all six; a long name goes on two lines.
    for (const auto& e : entries) {
        auto& b = button(w, e.name, m, {0.5f, 0.5f}, {380, 180}, e.pos, home, e.name, e.en, e.pt,
                         {}, kButtonColour, 46);
        if (Transform* caption = b.transform().find("Label")) {
            auto* t = caption->game_object().get_component<ui::Text>();
            t->horizontal_overflow = ui::HorizontalOverflow::Wrap;
            caption->game_object().get_component<ui::RectTransform>()->size_delta = {330, 160};
        }
    }
    button(w, "BT_ModeSelect_Back", m, {0, 1}, {200, 100}, {60, -60}, home, "BT_ModeSelect_Back",
           "BACK", "VOLTAR", {}, kBackColour);
}

void build_home_level_select(World& w, frontend::HomeScreen& home) {
    GameObject& can = canvas(w, "LevelSelect_Can", 0, false, {0, 0, 0, 0});
    home.LevelSelect_Can = &can;
    Transform& c = can.transform();
    lift(label(w, "LevelSelect_TXT", c, {0.5f, 1}, {1000, 120}, {0, -110}, 80, "SELECT LEVEL",
               "ESCOLHA O NÍVEL"));
    button(w, "BT_LVLSelect_Back", c, {0, 1}, {200, 100}, {60, -60}, home, "BT_LVLSelect_Back",
           "BACK", "VOLTAR", {}, kBackColour);
    // Above the banner's strip; the level select's coin video (free-coin button 2) comes with
    // the free-coin widgets, on the left.
    button(w, "BT_LVLSelect_NEXT", c, {1, 0}, {320, 130}, {-140, 190}, home, "BT_LVLSelect_NEXT",
           "PLAY", "JOGAR");

    // The strip: stretched across the view, scrolled by its left and right offsets.
    // The strip shows through a window across the screen, inset from its edges: the first
    // levels start inside it at every width, and the levels past it are cut by the window.
    GameObject& view = w.create("Level_View", &c);
    auto& view_rect = view.add_component<ui::RectTransform>();
    view_rect.set_anchors({0, 0.5f}, {1, 0.5f});
    view_rect.size_delta = {-120, 420};
    view_rect.anchored_position = {0, 40};
    view.add_component<ui::RectMask>();
    GameObject& strip = w.create("Level_Panel", &view.transform());
    auto& rect = strip.add_component<ui::RectTransform>();
    rect.stretch({0, 0}, {frontend::kStripWidthPastView, 0});
    home.Level_Panel = &rect;
    // The player drags the strip to see the other levels; choosing one eases it there.
    auto& drag = view.add_component<ui::ScrollRect>();
    drag.vertical = false;
    drag.content = &rect;
    drag.viewport = view.get_component<ui::RectTransform>();
    for (int i = 0; i < frontend::kLevelCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const std::string n = std::to_string(i + 1);
        const Vec2 pos{120 + 450.0f * static_cast<float>(i), 0};
        auto& b = button(w, "LVL_BTN_" + n, strip.transform(), {0, 0.5f}, {300, 300}, pos, home,
                         "BT_LEVEL_Select", n, {}, {Value(i + 1)});
        b.game_object().get_component<ui::RectTransform>()->pivot = {0, 0.5f};
        home.LVL_BTN[k] = &b;
        GameObject& mark =
            placed(w, "SelectedLvl_Obj_" + n, b.transform(), {0.5f, 0}, {260, 24}, {0, -30});
        mark.add_component<ui::Image>().color = {1, 1, 1, 1};
        mark.set_active(false);
        home.SelectedLvl_Obj[k] = &mark;
        // The lock covers the disabled button and tells the player why.
        auto& lock = button(w, "Lock_Obj", b.transform(), {0.5f, 0.5f}, {300, 300}, {0, 0}, home,
                            "BT_Lock_Level_Info_NOTIFICATION", "", {}, {}, {0, 0, 0, 0.4f});
        // The level's number stays readable under the lock, which sits in its corner.
        GameObject& icon = placed(w, "Lock_Icon", lock.transform(), {1, 0}, {110, 110}, {-14, 14});
        icon.add_component<ui::Image>().sprite = home_art().icon(art::Icon::Lock);
        home.Lock_Obj[k] = &lock.game_object();
    }
}

}  // namespace manja::scenes
