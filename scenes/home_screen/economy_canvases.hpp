#pragma once
// The home scene's economy content: the kite and reel shop, the fortune wheel dialog and the
// free-reward buttons with their timers. The home scene builds its canvases and calls these to
// fill them; each builds under the object it is given, inside one World::build.

namespace manja {
class World;
class GameObject;
}  // namespace manja

namespace manja::frontend {
class Kite_Buy_Select;
class FortuneWheelManager;
class FreeCoin_Enable_Disable;
}  // namespace manja::frontend

namespace manja::scenes {

// Prices in coins of kites and reels 1..15 (both regional modes).
int shop_kite_price(int kite);
int shop_reel_price(int reel);

// What the home controller needs of the shop for its tab switch.
struct ShopParts {
    frontend::Kite_Buy_Select& shop;
    // "KitePanel", "ReelPanel": the lists' viewports, which the tab switch slides ("Go",
    // "Come"); the lists scroll inside them ("KitePanel_Scroll", "ReelPanel_Scroll"). The reel
    // viewport starts 2200 units to the right of its place.
    GameObject& kite_panel;
    GameObject& reel_panel;
    GameObject& kite_tab;            // "KiteBtn": tab buttons, with a shine effect each
    GameObject& reel_tab;            // "ReelBtn"
    GameObject& back_button;         // "BT_KiteSelect_Back": bound by the home scene
    GameObject& next_button;         // "BT_Quick_Mode": bound by the home scene
    GameObject& mode_select_button;  // "BT_KiteSelect_NEXT": bound by the home scene
};

// Fills `shop_canvas` (the home scene's "KiteSelect_Can") with the two lists of 15 tiles for
// the regional mode, the buy dialogs, the purchase effect, the shop's coin button and free-coin
// button 1 with its timer. `Kite_Buy_Select` goes onto `host` (the HomeScreen's object).
ShopParts build_shop_canvas(World& world, GameObject& shop_canvas, GameObject& host);

// Builds the hidden dialog "FortuneWheel_Can" under `parent`: the wheel, whose sectors are drawn
// from the prize table, its spin and close buttons, the prize labels and the item-prize dialog,
// and free-coin button 3 (free-spin video) with its timer.
frontend::FortuneWheelManager& build_fortune_wheel_canvas(World& world, GameObject& parent);

// Where the free-reward widgets go; any may be null and is then left out.
struct FreeCoinParents {
    GameObject* home = nullptr;          // spin entry ("Spin_BT", opens the wheel) and badge
    GameObject* level_select = nullptr;  // free-coin button 2 with its timer
    GameObject* wheel_dialog = nullptr;  // the "FortuneWheel_Can" the spin entry opens
};

// Builds the spin entry, its badge and free-coin button 2, and puts
// `FreeCoin_Enable_Disable` on `host` (the home scene's "Main Camera"), wired to every free-coin
// button and timer built so far by the functions above.
frontend::FreeCoin_Enable_Disable& build_free_coin_widgets(World& world,
                                                           const FreeCoinParents& parents,
                                                           GameObject& host);

// Registers the economy components' operations and fields ("Kite_Buy_Select.BT_Kite_Select",
// "FortuneWheelManager.TurnWheel", "Counter.FreeCoin_Disable", ...). Safe to call more than once.
void register_economy_bindings();

}  // namespace manja::scenes
