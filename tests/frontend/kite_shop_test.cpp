// The kite and reel shop: buying with enough and too few coins, owned items, selection, the
// per-mode keys, the list scroll targets and the coin balance that never goes below 0.

#include <limits>

#include "frontend/coin_balance.hpp"
#include "frontend/shop_list_scroll.hpp"
#include "platform/art/art_library.hpp"
#include "platform/render/material.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "scenes/play_area/play_area_looks.hpp"
#include "state/pref_keys.hpp"
#include "tests/frontend/economy_fixture.hpp"

namespace manja::frontend::testing {
namespace {

using KiteShopTest = EconomyTest;

// Looks at the object's own flag only, so a tile counts as shown even while a parent canvas is
// closed. A null pointer counts as not shown.
bool Shown(GameObject* o) {
    return o && o->active_self();
}

TEST_F(KiteShopTest, ExactCoinsBuyTheKiteAndSelectIt) {
    Start();
    Kite_Buy_Select& shop = App().shop();
    // The test relies on this price: 300 coins must be exactly enough, leaving 0.
    ASSERT_EQ(scenes::shop_kite_price(2), 300);
    pref::TOTAL_COIN.set(store_, 300);

    shop.BT_Kite_Select(2);
    EXPECT_TRUE(Shown(shop.Buy_Confirm_Can));
    EXPECT_FALSE(Shown(shop.Not_EnoughCoin_Can));
    EXPECT_EQ(Coins(), 300) << "tapping only offers the purchase";

    // Taken before the purchase, so the check below asks for exactly one more burst whatever was
    // played earlier.
    const int bursts = shop.Buy_Obj_Particle->play_count();
    shop.BT_Kite_BUY_YES();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(pref::KITE_BUY(2, 1).get(store_), 1);
    EXPECT_EQ(pref::Selected_Kite_MODE(1).get(store_), 2);
    EXPECT_FALSE(Shown(shop.Buy_Confirm_Can));
    EXPECT_EQ(shop.Buy_Obj_Particle->play_count(), bursts + 1);
    // Items count from 1 in the shop's calls and keys but from 0 in pictures and arrays, so kite 2
    // of mode 1 is kite_picture(1, 1).
    EXPECT_EQ(shop.buy_Matirial->texture, scenes::play_area_art().kite_picture(1, 1));
    EXPECT_FALSE(Shown(shop.Kite_Buy_BTN[1]));
    EXPECT_EQ(App().free_coins().TEMP_Kite, 2) << "the wheel's owned count follows the purchase";
}

TEST_F(KiteShopTest, DoubleConfirmChargesOnce) {
    Start();
    Kite_Buy_Select& shop = App().shop();
    pref::TOTAL_COIN.set(store_, 1000);
    shop.BT_Reel_Select(3);
    shop.BT_Kite_BUY_YES();
    // By now the first confirm has completed the purchase; a repeat must neither charge again nor
    // alter the selection.
    shop.BT_Kite_BUY_YES();
    EXPECT_EQ(Coins(), 1000 - scenes::shop_reel_price(3));
    EXPECT_EQ(pref::REEL_BUY(3, 1).get(store_), 1);
    EXPECT_EQ(pref::Selected_Reel_MODE(1).get(store_), 3);
}

TEST_F(KiteShopTest, TooFewCoinsChangeNothing) {
    Start();
    Kite_Buy_Select& shop = App().shop();
    // One coin short of the price of kite 2, the closest case that must be refused.
    pref::TOTAL_COIN.set(store_, 299);
    shop.BT_Kite_Select(2);
    EXPECT_TRUE(Shown(shop.Not_EnoughCoin_Can));
    EXPECT_FALSE(Shown(shop.Buy_Confirm_Can));
    shop.BT_Kite_BUY_YES();  // a stale confirm cannot buy either
    EXPECT_EQ(Coins(), 299);
    EXPECT_EQ(pref::KITE_BUY(2, 1).get(store_), 0);
    EXPECT_EQ(pref::Selected_Kite_MODE(1).get(store_), 1);
}

TEST_F(KiteShopTest, OwnedKiteIsSelectedWithoutDialogAndTheListScrollsToIt) {
    // Ownership is stored before Start, so the shop opens with the kite already bought.
    OwnKite(14);
    Start();
    Kite_Buy_Select& shop = App().shop();
    shop.BT_Kite_Select(14);
    EXPECT_EQ(pref::Selected_Kite_MODE(1).get(store_), 14);
    EXPECT_FALSE(Shown(shop.Buy_Confirm_Can));
    EXPECT_FALSE(Shown(shop.Not_EnoughCoin_Can));
    // The scroll target is set at once, while the panel itself moves over the following frames;
    // isnextpress stays true until it arrives.
    EXPECT_FLOAT_EQ(shop.lft_riht, -5150);
    EXPECT_TRUE(shop.isnextpress);

    App().Seconds(2);
    EXPECT_FALSE(shop.isnextpress);
    // The left edge may stop within 10 units of the target. The right edge stays at 0, unlike the
    // level strip of the home screen, where both edges move.
    EXPECT_NEAR(shop.Kite_Panel_Scroll->offset_min().x, -5150, 10);
    EXPECT_FLOAT_EQ(shop.Kite_Panel_Scroll->offset_max().x, 0);
    // The mark follows the selection; the selected tile is raised and shows no purchased label.
    EXPECT_TRUE(Shown(shop.SelectedKite_Obj[13]));
    EXPECT_FALSE(Shown(shop.SelectedKite_Obj[0]));
    // Index 13 is kite 14, drawn slightly larger as the selection; kite 1 returns to normal size
    // and shows its purchased label again.
    EXPECT_FLOAT_EQ(shop.Kite_BTN_Obj[13]->transform().local_scale().x, 1.03f);
    EXPECT_FLOAT_EQ(shop.Kite_BTN_Obj[0]->transform().local_scale().x, 1.0f);
    EXPECT_FALSE(Shown(shop.PurchasedKite_TXT_Obj[13]));
    EXPECT_TRUE(Shown(shop.PurchasedKite_TXT_Obj[0]));
}

TEST_F(KiteShopTest, RegionalModeTwoHasItsOwnPicturesAndKeys) {
    // The mode is stored before Start because the shop picks its pictures and keys by it.
    pref::IND_PAK_MODE_SELECT.set(store_, 2);
    pref::TOTAL_COIN.set(store_, 5000);
    Start();
    Kite_Buy_Select& shop = App().shop();
    art::ArtLibrary& art = scenes::play_area_art();
    EXPECT_EQ(shop.Kite_Img[4]->sprite, art.kite_picture(2, 4));
    EXPECT_EQ(shop.Reel_RawImg[4]->texture, art.reel_picture(2, 4));

    shop.BT_Kite_Select(3);
    shop.BT_Kite_BUY_YES();
    EXPECT_EQ(pref::KITE_BUY(3, 2).get(store_), 1);
    // The same kite in mode 1 must stay unbought, and the selection there must stay at kite 1.
    EXPECT_EQ(pref::KITE_BUY(3, 1).get(store_), 0);
    EXPECT_EQ(pref::Selected_Kite_MODE(2).get(store_), 3);
    EXPECT_EQ(pref::Selected_Kite_MODE(1).get(store_), 1);
}

TEST_F(KiteShopTest, PricesAndOwnershipAreShownOnTheTiles) {
    OwnReel(5);
    Start();
    Kite_Buy_Select& shop = App().shop();
    // Each of the 15 tiles at index i shows the price of item i + 1.
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(shop.Kite_Buy_Value_TXT[i]->text(),
                  std::to_string(scenes::shop_kite_price(i + 1)));
        EXPECT_EQ(shop.Reel_Buy_Value_TXT[i]->text(),
                  std::to_string(scenes::shop_reel_price(i + 1)));
    }
    // Index 4 is reel 5, owned: no buy button, a purchased label and the purchased background. Its
    // neighbour at index 5 is not owned and keeps the normal look.
    EXPECT_FALSE(Shown(shop.Reel_Buy_BTN[4]));
    EXPECT_TRUE(Shown(shop.PurchasedReel_TXT_Obj[4]));
    EXPECT_EQ(shop.Reel_BTN_Obj[4]->get_component<ui::Image>()->sprite, shop.PurchasedBox_BG);
    EXPECT_TRUE(Shown(shop.Reel_Buy_BTN[5]));
    EXPECT_EQ(shop.Reel_BTN_Obj[5]->get_component<ui::Image>()->sprite, shop.NormalBox_BG);
}

TEST_F(KiteShopTest, TilesBuyThroughTheirButtons) {
    Start();
    pref::TOTAL_COIN.set(store_, 300);
    // Goes through the tile's and the dialog's own buttons instead of the shop's methods, so it
    // also proves that the buttons are connected to them. Index 1 is kite 2, priced at 300.
    ASSERT_TRUE(App().shop().Kite_BTN_Obj[1]->get_component<ui::Button>()->click());
    ASSERT_TRUE(App().ButtonNamed("BT_Kite_BUY_YES").click());
    EXPECT_EQ(pref::KITE_BUY(2, 1).get(store_), 1);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(KiteShopTest, ShopCoinButtonAddsFiveHundred) {
    Start();
    pref::TOTAL_COIN.set(store_, 20);
    App().shop().WatchVideo_TO_FreeCoin();
    EXPECT_EQ(Coins(), 520);
}

TEST(ShopListScroll, LeftOffsetPerItem) {
    // Indexed by item number, with 0 for no item. Items 1 and 2 need no scrolling, item 3 starts
    // at -250, and each item up to 13 adds another -450, reaching -4750. Items 14 and 15 share the
    // end of the list at -5150.
    const float expected[16] = {0,     0,     0,     -250,  -700,  -1150, -1600, -2050,
                                -2500, -2950, -3400, -3850, -4300, -4750, -5150, -5150};
    for (int item = 0; item <= 15; ++item) {
        EXPECT_FLOAT_EQ(shop_left_offset(item), expected[item]) << "item " << item;
    }
    // Numbers outside the list fall back to the unscrolled position instead of reading past a
    // table or extending the steps.
    EXPECT_FLOAT_EQ(shop_left_offset(16), 0);
    EXPECT_FLOAT_EQ(shop_left_offset(-3), 0);
}

TEST(CoinBalance, NeverBelowZeroNorPastTheLargestInt) {
    prefs::PrefStore store;
    pref::TOTAL_COIN.set(store, 100);
    // 100 - 250 would be -150, so the balance stops at 0.
    EXPECT_EQ(add_coins(store, -250), 0);
    pref::TOTAL_COIN.set(store, -40);  // a damaged store
    EXPECT_EQ(coin_balance(store), 0);
    // The negative balance counts as 0 before adding, giving 10 rather than -30.
    EXPECT_EQ(add_coins(store, 10), 10);
    pref::TOTAL_COIN.set(store, std::numeric_limits<int>::max() - 5);
    // The plain sum would overflow an int, so the balance stops at the largest value.
    EXPECT_EQ(add_coins(store, 500), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace manja::frontend::testing
