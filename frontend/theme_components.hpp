#pragma once
// Small display components that theme the screens by the stored choices: the regional mode
// swaps pictures, sprites and text colours and picks the flag, the language picks each fixed
// label's text, the avatar picks its picture, and the play kind picks the high-score or the
// clock panel.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace manja::art {
class Image;
}

namespace manja::frontend {

using ThemePicture = std::shared_ptr<const art::Image>;

// The regional mode as themes read it: index 0 in mode 1, otherwise 1.
int regional_index(const World& world);

class IND_PAK_UI : public Component {
  public:
    bool M_RawImage = false;
    bool M_Image = false;
    bool M_TEXT = false;
    std::vector<ThemePicture> All_Img;     // 0 mode 1, 1 mode 2, 2 highlighted (home tabs)
    std::vector<ThemePicture> All_Sprite;  // 0 mode 1, 1 mode 2
    Vec4 Color_For_IND{1, 1, 1, 1};
    Vec4 Color_For_PAK{1, 1, 1, 1};

    // Fills the three kind flags from the components on the object, as the scene editor does.
    void detect_kind();
    void theme();
    void on_enable() override { theme(); }
};

class Language_script : public Component {
  public:
    std::string Str_English;
    std::string Str_Portuguese;
    // Shows the text of the stored language; the home screen's language choice runs it on
    // every label, shown or not, so none is left in the other language.
    void apply();
    void on_enable() override { apply(); }
};

class Selected_Avtar_IMG : public Component {
  public:
    std::vector<ThemePicture> All_Avtar_Image;
    std::vector<ThemePicture> All_Avtar_Image_China;
    bool Random_Change = false;
    int TEMP_ID = 0;

    // Shows the stored avatar of the current mode.
    void show_selected();
    void start() override { show_selected(); }
    void on_enable() override;

  private:
    Sequence cycle();
};

class Selected_Country_Flag : public Component {
  public:
    std::array<GameObject*, 2> Ind_Pak_Flag{};
    void start() override;
};

class LVL_ModeCheck : public Component {
  public:
    GameObject* Highscore_Obj = nullptr;
    GameObject* Time_Obj = nullptr;
    void start() override;
};

// Fills its label every frame by the name of its object.
class TEXT_Update_LBL : public Component {
  public:
    void update() override;
};

// The label text for an object name, or false when the name is not one of the table's.
bool label_text_for(const World& world, std::string_view object_name, std::string& out);

// Minutes and seconds, each at least two digits: "02:05".
std::string minutes_seconds(float seconds);

}  // namespace manja::frontend
