/*
 * Builds the shop screen: a list of fifteen kites and one of fifteen reels, their tabs, a coin
 * count, a bottom row of buttons and two dialogs, wired to one Kite_Buy_Select component. The
 * component is made first, because the lists fill its vectors and the tiles bind to it. Those
 * vectors run in parallel, index i standing for item i + 1, and the tiles send that one-based
 * number when tapped. The tabs and several bottom buttons instead call the home controller by name
 * through the global registry. The price functions read the same tables that fill the tiles, so
 * the two agree.
 */
#include <array>
#include <string>

#include "frontend/enable_time_lbl.hpp"
#include "frontend/kite_buy_select.hpp"
#include "frontend/shop_list_scroll.hpp"
#include "frontend/theme_components.hpp"
#include "platform/art/art_library.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/render/primitives.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/shine_effect.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/tween_animation.hpp"
#include "scenes/home_screen/button_faces.hpp"
#include "scenes/home_screen/economy_canvases.hpp"
#include "scenes/home_screen/economy_ui_parts.hpp"
#include "scenes/home_screen/home_view.hpp"
#include "scenes/home_screen/home_widgets.hpp"

namespace manja::scenes {
namespace {

using namespace economy;
using frontend::Kite_Buy_Select;

// Kite 1 and reel 1 come with the game; the rest climb so that a day's wheel and videos buy the
// cheap ones and the last few take a while.
constexpr std::array<int, 15> kKitePrices{0,    300,  500,  750,  1000, 1250, 1500, 2000,
                                          2500, 3000, 3500, 4000, 5000, 6000, 7500};
// Laid out like the kite table: index 0 is reel 1 at price 0 and index 14 is reel 15 at 5000. The
// list builder, the price functions and the picture loop each use the literal 15, so adding an
// item means changing all of them together with both tables.
constexpr std::array<int, 15> kReelPrices{0,    200,  400,  600,  800,  1000, 1250, 1500,
                                          1750, 2000, 2500, 3000, 3500, 4000, 5000};

// Distance from one tile to the next. With tiles 400 wide it leaves a gap of 50 between
// neighbours.
constexpr float kTileSpacing = 450;
constexpr Vec2 kTileSize{400, 500};

// Runs a home-controller operation on the live HomeScreen; nothing when there is none.
void bind_home(World& w, ui::Button& b, std::string operation) {
    // The operation name is captured by value because the handler outlives this call, while the
    // world is captured by reference and must outlive the button. The name is looked up at each
    // press, not when the button is built.
    b.bind([&w, operation] { Registry::global().call(w, operation, {}); });
}

// Tells build_list which vectors of the shop component to fill, so that one function serves both
// kites and reels. The callers fill it by position, and tiles, marks, buy_buttons and purchased
// share one type, so swapping two of them would still compile but would mix up the tile parts. It
// is needed only while build_list runs; no handler keeps it.
struct ListBuild {
    std::vector<GameObject*>* tiles;
    std::vector<GameObject*>* marks;
    std::vector<int>* prices;
    std::vector<ui::Text*>* price_labels;
    std::vector<GameObject*>* buy_buttons;
    std::vector<GameObject*>* purchased;
    const std::array<int, 15>* price_table;
    const char* tile_prefix;
    const char* select_operation;
};

// One list of fifteen tiles inside its own clipped, draggable viewport.
GameObject& build_list(World& w, Kite_Buy_Select& shop, Transform& parent, const char* name,
                       const ListBuild& b, bool kites) {
    // The viewport is what the tab switch slides in and out; the list scrolls inside it.
    GameObject& viewport = placed(w, name, parent, {0.5f, 0.5f}, {1720, 640});
    // Clips the tiles to the 1720 wide viewport. At a spacing of 450 fewer than four fit at once,
    // and the rest of the row would otherwise be drawn across the screen.
    viewport.add_component<ui::RectMask>();
    auto& scroll = viewport.add_component<ui::ScrollRect>();
    // The tiles form a single row, so the list drags sideways only.
    scroll.vertical = false;

    GameObject& panel = w.create(std::string(name) + "_Scroll", &viewport.transform());
    auto& rt = panel.add_component<ui::RectTransform>();
    // The content width is a shared constant and is not worked out from the tiles. The last tile
    // stands at 450 * 14 + 250 = 6550, so a change to the item count or the spacing has to be
    // carried over to that constant.
    rt.stretch({0, 0}, {frontend::kShopListWidth, 0});
    // build_shop_canvas later reads this pointer back through the viewport to give the component
    // its two scroll panels.
    scroll.content = &rt;
    scroll.viewport = viewport.get_component<ui::RectTransform>();

    art::ArtLibrary& pictures = art();
    for (int i = 0; i < 15; ++i) {
        // Object names, the number on the tile and the operation's argument use this one-based
        // number; vectors and price tables use i. The first kite is Kite_1, at x 250 and index 0.
        const int item = i + 1;
        GameObject& tile =
            placed(w, std::string(b.tile_prefix) + std::to_string(item), panel.transform(),
                   {0, 0.5f}, kTileSize, {kTileSpacing * static_cast<float>(i) + 250, 0});
        tile.add_component<ui::Image>().sprite = pictures.panel(art::PanelLook::Normal);
        auto& tap = tile.add_component<ui::Button>();
        tap.bind(shop, b.select_operation, {Value(item)});
        auto& shine = tile.add_component<ui::ShineEffect>();
        shine.corner = 0.09f;  // the tile picture's rounding
        shine.set_on(false);
        b.tiles->push_back(&tile);

        GameObject& pic = placed(w, kites ? "Kite_Img" : "Reel_Img", tile.transform(), {0.5f, 1},
                                 {280, 280}, {0, -100});
        if (kites) {
            auto& img = pic.add_component<ui::Image>();
            // The picture takes no taps itself, so a press on it reaches the tile's button.
            img.raycast_target = false;
            // Kites are drawn with Image and reels with RawImage, so the two vectors differ in
            // type and cannot go through ListBuild; this is what the kites flag is for. No picture
            // is set here, only the component that will show it.
            shop.Kite_Img.push_back(&img);
        } else {
            auto& raw = pic.add_component<ui::RawImage>();
            raw.raycast_target = false;
            shop.Reel_RawImg.push_back(&raw);
        }
        label(w, "Number_TXT", tile.transform(), {0, 1}, {80, 60}, {30, -30}, 40,
              std::to_string(item));

        ui::Button& buy =
            button(w, "Buy_BTN", tile.transform(), {0.5f, 0}, {300, 100}, {0, 30}, kGreen, {});
        // The buy button sends the same operation and number as the tile itself, so pressing
        // either has the same effect.
        buy.bind(shop, b.select_operation, {Value(item)});
        GameObject& coin = placed(w, "Coin", buy.transform(), {0, 0.5f}, {64, 64}, {50, 0});
        auto& coin_img = coin.add_component<ui::Image>();
        coin_img.sprite = pictures.icon(art::Icon::Coin);
        coin_img.raycast_target = false;
        ui::Text& price =
            label(w, "Price_TXT", buy.transform(), {0.5f, 0.5f}, {200, 80}, {30, 0}, 48);
        price.font_style = ui::FontStyle::Bold;
        b.price_labels->push_back(&price);
        // The price goes into the component as a number, next to a label that is built without
        // text. Kite_5, for example, has i = 4 and gets 1000. Each vector must receive exactly one
        // entry per tile, or the indexes stop matching.
        b.prices->push_back((*b.price_table)[static_cast<std::size_t>(i)]);
        b.buy_buttons->push_back(&buy.game_object());

        ui::Text& bought = bilingual(w, "Purchased_TXT", tile.transform(), {0.5f, 0}, {360, 90},
                                     {0, 35}, 46, "PURCHASED", "COMPRADO");
        // Dark on the light green tile of an owned item.
        bought.color = {0.05f, 0.36f, 0.12f, 1};
        bought.font_style = ui::FontStyle::Bold;
        // The purchased caption, the buy button and the selected mark share the foot of the tile.
        // As built only the buy button is active, on item 1 as well, although its price is 0.
        bought.game_object().set_active(false);
        b.purchased->push_back(&bought.game_object());

        GameObject& mark =
            placed(w, "Selected_Obj", tile.transform(), {0.5f, 0}, {360, 100}, {0, 30});
        mark.add_component<ui::Image>().color = kGold;
        bilingual(w, "Selected_TXT", mark.transform(), {0.5f, 0.5f}, {360, 100}, {0, 0}, 46,
                  "SELECTED", "SELECIONADO")
            .color = {0.15f, 0.1f, 0.02f, 1};
        mark.set_active(false);
        b.marks->push_back(&mark);
    }
    // Returns the outer viewport, since that is what slides in and out; the moving content is
    // reached through its ScrollRect.
    return viewport;
}

// Builds one tab button with its caption, shine and scale. The selected flag sets only the
// starting look, and nothing here changes it later. The caller binds the press.
GameObject& tab(World& w, const char* name, Transform& parent, Vec2 position, bool selected,
                std::string_view english, std::string_view portuguese) {
    ui::Button& b =
        button(w, name, parent, {0.5f, 1}, {400, 110}, position, {1, 1, 1, 1}, english, 50);
    // Relies on button() having put an Image on the object, because the result is used without a
    // check. The button's colour is plain white so that the tab picture keeps its own colours.
    auto& img = *b.get_component<ui::Image>();
    img.sprite = art().tab(selected ? art::TabLook::Selected : art::TabLook::Normal);
    bilingual_caption(b, english, portuguese);
    auto& shine = b.game_object().add_component<ui::ShineEffect>();
    shine.corner = 0.12f;
    shine.set_on(selected);
    // The tab shown is at full width; the other is drawn a little smaller.
    const float s = selected ? 1.0f : 0.9f;
    // An unselected tab of 400 by 110 is drawn at 360 by 99.
    b.transform().set_local_scale({s, s, 1});
    return b.game_object();
}

}  // namespace

// Takes a one-based kite number: kite 4 reads index 3 and costs 750. Anything outside 1 to 15
// gives 0, the same answer as for the free kite 1, so a caller cannot tell the two apart by price.
// The range is tested before the cast, which keeps a zero or negative number from turning into a
// huge index.
int shop_kite_price(int kite) {
    return kite >= 1 && kite <= 15 ? kKitePrices[static_cast<std::size_t>(kite - 1)] : 0;
}

// Works like shop_kite_price on the reel table: reel 15 gives 5000, while 0 and 16 give 0.
int shop_reel_price(int reel) {
    return reel >= 1 && reel <= 15 ? kReelPrices[static_cast<std::size_t>(reel - 1)] : 0;
}

// Puts the visible parts under shop_canvas and the component on host, then returns references to
// the parts the caller goes on using. The bindings are registered first, ahead of the buttons that
// refer to operations by name.
ShopParts build_shop_canvas(World& w, GameObject& shop_canvas, GameObject& host) {
    register_economy_bindings();
    // These are declared outside the lambda because the return statement dereferences them. The
    // function relies on build() having run the lambda by the time it returns.
    Kite_Buy_Select* shop = nullptr;
    GameObject *kite_panel = nullptr, *reel_panel = nullptr, *kite_tab = nullptr,
               *reel_tab = nullptr, *back = nullptr, *next = nullptr, *mode_select = nullptr;
    w.build([&] {
        shop = &host.add_component<Kite_Buy_Select>();
        Transform& root = shop_canvas.transform();
        ui::Text& title = bilingual(w, "Shop_Title_TXT", root, {0.5f, 1}, {900, 100}, {0, -60}, 52,
                                    "KITES AND REELS", "PIPAS E CARRETÉIS");
        title.font_style = ui::FontStyle::Bold;
        widgets::lift(title);
        // The same corner and look as the home's coin count.
        const Vec2 coins_size = home_ui::kCoinPanelSize;
        GameObject& coins = placed(w, "Shop_Coins", root, {1, 1}, coins_size, {-50, -50});
        auto& coins_face = coins.add_component<ui::Image>();
        coins_face.color = kPanel;
        coins_face.sprite = panel_face(coins_size);
        GameObject& coin = placed(w, "Coin", coins.transform(), {0, 0.5f}, {72, 72}, {30, 0});
        coin.add_component<ui::Image>().sprite = art().icon(art::Icon::Coin);
        // The label starts 115 in, clear of the coin that ends at 30 + 72 = 102, and its width
        // gives up 130, which is that 115 plus a right margin of 15.
        ui::Text& total =
            label(w, "TotalCoin_TXT", coins.transform(), {0, 0.5f}, {coins_size.x - 130, 90},
                  {115, 0}, 52, {}, ui::TextAnchor::MiddleLeft);
        total.game_object().add_component<frontend::TEXT_Update_LBL>();

        kite_tab = &tab(w, "KiteBtn", root, {-220, -170}, true, "KITES", "PIPAS");
        reel_tab = &tab(w, "ReelBtn", root, {220, -170}, false, "REELS", "CARRETÉIS");
        auto* kite_tab_button = kite_tab->get_component<ui::Button>();
        auto* reel_tab_button = reel_tab->get_component<ui::Button>();
        // The argument names the list to show: 0 for kites, 1 for reels.
        kite_tab_button->bind(
            [&w] { Registry::global().call(w, "HomeScreen.ChangePanel", std::array{Value(0)}); });
        reel_tab_button->bind(
            [&w] { Registry::global().call(w, "HomeScreen.ChangePanel", std::array{Value(1)}); });

        // The braces fill ListBuild in the order of its fields, and the last argument must match
        // the vectors given: true for kites, false for reels.
        kite_panel = &build_list(
            w, *shop, root, "KitePanel",
            {&shop->Kite_BTN_Obj, &shop->SelectedKite_Obj, &shop->Kite_Buy_Value,
             &shop->Kite_Buy_Value_TXT, &shop->Kite_Buy_BTN, &shop->PurchasedKite_TXT_Obj,
             &kKitePrices, "Kite_", "Kite_Buy_Select.BT_Kite_Select"},
            true);
        reel_panel = &build_list(
            w, *shop, root, "ReelPanel",
            {&shop->Reel_BTN_Obj, &shop->SelectedReel_Obj, &shop->Reel_Buy_Value,
             &shop->Reel_Buy_Value_TXT, &shop->Reel_Buy_BTN, &shop->PurchasedReel_TXT_Obj,
             &kReelPrices, "Reel_", "Kite_Buy_Select.BT_Reel_Select"},
            false);
        // The kite tab opens first; the reel list waits beside the screen, where the tab
        // switch's "Come" brings it from.
        reel_panel->get_component<ui::RectTransform>()->anchored_position = {2200, 0};
        auto scroll_of = [](GameObject& viewport) {
            return viewport.get_component<ui::ScrollRect>()->content;
        };
        shop->Kite_Panel_Scroll = scroll_of(*kite_panel);
        shop->Reel_Panel_Scroll = scroll_of(*reel_panel);

        art::ArtLibrary& pictures = art();
        // Pictures are asked for by set, 1 or 2, and a zero-based index, so entry i belongs to
        // item i + 1. Set 2 goes into the vector named for Pakistan with the kites but into the
        // one named for China with the reels.
        for (int i = 0; i < 15; ++i) {
            shop->Kite_Texture_Img_India.push_back(pictures.kite_picture(1, i));
            shop->Kite_Texture_Img_Pakistan.push_back(pictures.kite_picture(2, i));
            shop->Reel_Texture_Img_India.push_back(pictures.reel_picture(1, i));
            shop->Reel_Texture_Img_China.push_back(pictures.reel_picture(2, i));
        }
        shop->NormalBox_BG = pictures.panel(art::PanelLook::Normal);
        shop->PurchasedBox_BG = pictures.panel(art::PanelLook::Purchased);

        // Purchase effect: a burst showing the bought item, in front of the home camera, which
        // stands on the player's roof looking up over the city.
        GameObject& effect = w.create("Buy_Obj_Particle", &root);
        effect.transform().set_local_position(kPurchaseEffectAt);
        // The target is the camera's position mirrored through the effect, so the effect's forward
        // direction points away from the camera along the line of sight. With the camera at 0 and
        // the effect at 5 on one axis, the target would be at 10.
        effect.transform().look_at(kPurchaseEffectAt + (kPurchaseEffectAt - kHomeCameraAt));
        auto& burst = effect.add_component<render::ParticleEffect>();
        burst.kind = render::ParticleKind::Purchase;
        burst.count = 60;
        burst.duration = 1.5f;
        auto& look = effect.add_component<render::MeshRenderer>();
        look.mesh = std::make_shared<const art::MeshData>(render::billboard_quad({2.4f, 2.4f}));
        // The quad stays hidden after the build; the renderer has to be enabled before anything
        // shows.
        look.set_enabled(false);
        render::Material m;
        m.name = "buy_Matirial";
        m.unlit = true;
        m.transparent = true;
        look.set_material(0, m);
        shop->Buy_Obj_Particle = &burst;
        // Taken from the renderer's slot, not from m, which is a local that ends with this lambda.
        shop->buy_Matirial = look.material(0);

        // Bottom row: back and next in the corners, the two coin offers and the mode select
        // between them, in one row that fits a 4:3 screen; one caption size that fits the
        // longest word ("PRÓXIMO").
        constexpr float kRowFont = 38;
        ui::Button& back_b = button(w, "BT_KiteSelect_Back", root, {0, 0}, {220, 110}, {60, 90},
                                    kBlue, "BACK", kRowFont);
        bilingual_caption(back_b, "BACK", "VOLTAR");
        bind_home(w, back_b, "HomeScreen.BT_KiteSelect_Back");
        // Names and captions do not line up in this row. BT_Quick_Mode reads NEXT and is returned
        // as next, whereas BT_KiteSelect_NEXT reads PLAY and is returned as mode_select. Go by the
        // operation bound to each when changing them.
        ui::Button& next_b = button(w, "BT_Quick_Mode", root, {1, 0}, {220, 110}, {-60, 90}, kGreen,
                                    "NEXT", kRowFont);
        bilingual_caption(next_b, "NEXT", "PRÓXIMO");
        bind_home(w, next_b, "HomeScreen.BT_Quick_Mode");
        ui::Button& play_b = button(w, "BT_KiteSelect_NEXT", root, {0.5f, 0}, {220, 110}, {290, 90},
                                    kGold, "PLAY", kRowFont);
        bilingual_caption(play_b, "PLAY", "JOGAR");
        bind_home(w, play_b, "HomeScreen.BT_KiteSelect_NEXT");
        back = &back_b.game_object();
        next = &next_b.game_object();
        mode_select = &play_b.game_object();

        // Measured from the screen's middle, this button spans -420 to -170, the video button -150
        // to 150 and the play button 180 to 400. A wider caption or button uses up gaps of only 20
        // and 30.
        ui::Button& coins_b = button(w, "BT_Shop_FreeCoin", root, {0.5f, 0}, {250, 110}, {-295, 90},
                                     kGold, "+500", kRowFont);
        // This offer is bound directly to the shop component, while the video offer beside it goes
        // through the home controller.
        coins_b.bind(*shop, "Kite_Buy_Select.WatchVideo_TO_FreeCoin");
        ui::Button& video_b = button(w, "BT_FreeCoin_1", root, {0.5f, 0}, {300, 110}, {0, 90},
                                     kGreen, "VIDEO +100", kRowFont);
        bilingual_caption(video_b, "VIDEO +100", "VÍDEO +100");
        bind_home(w, video_b, "HomeScreen.WatchVideo_TO_FreeCoin_KiteSelect");
        video_b.game_object().add_component<ui::TweenAnimation>();
        timer_label(w, "FreeCoin_TIMER_TXT1", video_b);

        // The two dialogs.
        GameObject& confirm_panel =
            dialog(w, "Buy_Confirm_Can", root, {900, 520}, "BUY IT?", "COMPRAR?");
        bilingual(w, "Message_TXT", confirm_panel.transform(), {0.5f, 0.5f}, {800, 160}, {0, 20},
                  44, "Spend your coins on this item?", "Gastar suas moedas neste item?");
        ui::Button& yes = button(w, "BT_Kite_BUY_YES", confirm_panel.transform(), {0.5f, 0},
                                 {280, 110}, {-170, 100}, kGreen, "YES");
        bilingual_caption(yes, "YES", "SIM");
        yes.bind(*shop, "Kite_Buy_Select.BT_Kite_BUY_YES");
        ui::Button& no = button(w, "BT_Kite_BUY_NO", confirm_panel.transform(), {0.5f, 0},
                                {280, 110}, {170, 100}, kRed, "NO");
        bilingual_caption(no, "NO", "NÃO");
        // dialog() returns the inner panel, and its parent is the object to show and hide. The
        // component and the NO handler both get that parent, so the whole dialog disappears and
        // not just its box.
        GameObject* confirm = confirm_panel.transform().parent()
                                  ? &confirm_panel.transform().parent()->game_object()
                                  : nullptr;
        // Declining needs nothing from the purchase code: it plays the click, closes the dialog
        // and then makes the shop's native ad call. The captured pointers are copies, so the
        // component must live as long as the button.
        no.bind([shop, confirm] {
            shop->BT_ButtonClick_Sound();
            if (confirm) confirm->set_active(false);
            shop->BT_ShowNativeADS_KiteReelScreen();
        });
        shop->Buy_Confirm_Can = confirm;

        GameObject& poor_panel = dialog(w, "Not_EnoughCoin_Can", root, {900, 520},
                                        "NOT ENOUGH COINS", "MOEDAS INSUFICIENTES");
        bilingual(w, "Message_TXT", poor_panel.transform(), {0.5f, 0.5f}, {800, 160}, {0, 20}, 44,
                  "Spin the wheel or watch a video to earn more coins.",
                  "Gire a roda ou assista a um vídeo para ganhar mais moedas.");
        ui::Button& ok = button(w, "BT_NotEnough_OK", poor_panel.transform(), {0.5f, 0}, {280, 110},
                                {0, 100}, kBlue, "OK");
        // As with the purchase question, the parent is the part that is switched on and off.
        GameObject* poor = &poor_panel.transform().parent()->game_object();
        ok.bind([shop, poor] {
            shop->BT_ButtonClick_Sound();
            poor->set_active(false);
            shop->BT_ShowNativeADS_KiteReelScreen();
        });
        shop->Not_EnoughCoin_Can = poor;
    });
    // The values fill ShopParts by position, and neighbours of the same type could be swapped
    // without an error.
    return {*shop, *kite_panel, *reel_panel, *kite_tab, *reel_tab, *back, *next, *mode_select};
}

}  // namespace manja::scenes
