#pragma once
// The kite and reel shop of the home scene: fifteen kites and fifteen reels of the current
// regional mode, bought with coins and selected with a tap. Ownership and selection live in the
// store, per regional mode; the lists scroll to the selected item of the shown tab.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/art/image.hpp"
#include "platform/core/component.hpp"
#include "state/pref_keys.hpp"

namespace manja::prefs {
class PrefStore;
}
namespace manja::render {
class ParticleEffect;
struct Material;
}  // namespace manja::render
namespace manja::ui {
class Image;
class RawImage;
class RectTransform;
class ShineEffect;
class Text;
}  // namespace manja::ui

namespace manja::frontend {

class NativeAdverts;

class Kite_Buy_Select : public Component {
  public:
    using Picture = std::shared_ptr<const art::Image>;

    // Tiles and their selection marks, entry i for item i + 1.
    std::vector<GameObject*> Kite_BTN_Obj, Reel_BTN_Obj;
    std::vector<GameObject*> SelectedKite_Obj, SelectedReel_Obj;
    // Prices in coins and their labels.
    std::vector<int> Kite_Buy_Value, Reel_Buy_Value;
    std::vector<ui::Text*> Kite_Buy_Value_TXT, Reel_Buy_Value_TXT;
    // Buy buttons (shown while not owned) and purchased labels.
    std::vector<GameObject*> Kite_Buy_BTN, Reel_Buy_BTN;
    std::vector<GameObject*> PurchasedKite_TXT_Obj, PurchasedReel_TXT_Obj;
    GameObject* Buy_Confirm_Can = nullptr;
    GameObject* Not_EnoughCoin_Can = nullptr;
    // Item pictures on the tiles, and the pictures of each regional mode.
    std::vector<ui::Image*> Kite_Img;
    std::vector<ui::RawImage*> Reel_RawImg;
    std::vector<Picture> Kite_Texture_Img_India, Kite_Texture_Img_Pakistan;
    std::vector<Picture> Reel_Texture_Img_India, Reel_Texture_Img_China;
    Picture NormalBox_BG, PurchasedBox_BG;
    // The purchase effect and the material it shows.
    render::ParticleEffect* Buy_Obj_Particle = nullptr;
    render::Material* buy_Matirial = nullptr;
    // The two scrolling lists and their easing.
    ui::RectTransform* Kite_Panel_Scroll = nullptr;
    ui::RectTransform* Reel_Panel_Scroll = nullptr;
    float lft_riht = 0;
    bool isnextpress = false;

    int Kite_Index = 1;
    int Reel_Index = 1;
    int Click_Index = 1;             // 1 kites, 2 reels: the list tapped last
    int Kite_reel_Scroll_Index = 1;  // 1 kites, 2 reels: the tab shown

    // Optional: told when a shop dialog opens or closes.
    NativeAdverts* native_adverts = nullptr;

    void start() override;
    void update() override;

    void check_Buy_Or_Not();
    void Selected_Kite_Reel_Animation();
    void BT_Kite_Select(int val);
    void BT_Reel_Select(int val);
    void BT_Kite_BUY_YES();
    void BT_ShowNativeADS_KiteReelScreen();
    void WatchVideo_TO_FreeCoin();
    void BT_ButtonClick_Sound();
    void BT_Alert_Sound();

    // The regional mode the shop shows: 2, or 1 for anything else.
    int regional_mode() const;

  private:
    enum class List { Kites, Reels };

    struct ListParts {
        std::vector<GameObject*>* tiles;
        std::vector<GameObject*>* marks;
        std::vector<int>* prices;
        std::vector<GameObject*>* buy_buttons;
        std::vector<GameObject*>* purchased;
        std::vector<Picture>* mode_1;
        std::vector<Picture>* mode_2;
    };
    ListParts parts(List list);

    prefs::PrefStore* store() const;
    bool owned(List list, int item, int mode) const;
    int price(List list, int item);
    int selected(List list, int mode) const;
    void select(List list, int item, int mode);
    void tap(List list, int val);
    void refresh_list(List list, int mode);
    void set_pictures(int mode);
    void update_marks(List list, int mode);

    // "Selected_Kite_MODE_" m and "Selected_Reel_MODE_" m, made once (read every frame).
    std::array<state::ComposedPrefKey<int>, 2> selected_kite_keys_{pref::Selected_Kite_MODE(1),
                                                                   pref::Selected_Kite_MODE(2)};
    std::array<state::ComposedPrefKey<int>, 2> selected_reel_keys_{pref::Selected_Reel_MODE(1),
                                                                   pref::Selected_Reel_MODE(2)};
};

}  // namespace manja::frontend
