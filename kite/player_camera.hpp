#pragma once
// The local player's view of the match: keeps the view facing the kite and the kite facing away,
// draws and measures the string and stretches its trigger, turns the reel, reads swipes as taps,
// shows the length, speed and cut texts and the patch health bar, colours the string by reel,
// and online runs the respawn countdown after the kite is cut.

#include <array>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace manja {
class BoxCollider;
namespace net {
struct Player;
}
class Input;
class VirtualJoystick;
namespace prefs {
class PrefStore;
}
namespace ui {
class Text;
class Image;
}  // namespace ui
namespace render {
class LineRenderer;
}
}  // namespace manja

namespace manja::kite {

class FlyingKite;
class Rotation_Kite;

class Player_Camera : public Component {
  public:
    // Class-wide: the local string and the play scene's cut counters.
    static inline float distance = 0;
    static inline float distance_Limit = 200;
    static inline int TotalKite_Cutting = 0;
    static inline int Kite_LVL_Target = 5;
    static inline int Offline_AI_score = 0;
    static inline bool Firki_Dhil = false;
    static inline bool Firki_Khech = false;
    static inline float Health = 100;
    static inline float Kite_Power = 30;
    static inline Player_Camera* instance = nullptr;

    // A swipe must move further than this many pixels up or down.
    static constexpr float kSwipePixels = 30;

    Transform* LinePoint1 = nullptr;
    Transform* LinePoint2 = nullptr;
    Transform* LookObj = nullptr;
    render::LineRenderer* line = nullptr;
    Vec3 startPos{0};
    Vec3 endPos{0};
    ui::Text* Distance_TXT = nullptr;
    ui::Text* SwipeUP_Speed_TXT = nullptr;
    ui::Text* SwipeDown_Speed_TXT = nullptr;
    ui::Text* Total_Cut_Value_TXT = nullptr;
    GameObject* Firki_Obj = nullptr;
    GameObject* HealthBar_Obj = nullptr;
    ui::Image* HealthFillBar = nullptr;
    std::vector<float> KitePower_Array;
    GameObject* HighlightedImg = nullptr;
    GameObject* SparkParticle = nullptr;
    GameObject* joystick = nullptr;
    std::array<GameObject*, 3> Kite_Speed_Obj{};
    GameObject* M_Joystic = nullptr;
    GameObject* Respawning_Wait_Dialog = nullptr;
    ui::Text* Respawning_info_TXT = nullptr;
    int Respan_Delay_TIME = 0;
    int otherPlayerSpawnId = 0;
    Vec2 fp{0};
    Vec2 lp{0};
    bool swipe_UP = false;
    bool swipe_Left = false;
    bool swipe_Right = false;
    bool Cut_button_Press = false;
    // Width of the drawn string; the scene chooses it for its camera.
    float string_width = 0.015f;

    void BT_DHIL_Button();
    void BT_KHECH_Button();
    void BT_RESET_Button();
    void EVE_Rotate_Left();
    void EVE_Rotate_Left_STOP();
    void EVE_Rotate_Right();
    void EVE_Rotate_Right_STOP();
    void BT_Restart();
    void BT_Kite_Inc();
    void BT_Reel_Inc();
    void Check_Selected_Item();
    void Delay_PlayerRepan();
    // Chooses and applies the local player's new spawn slot after a cut: `playerL` and
    // `playerO` are the local and the other player, the objects their player objects, `val`
    // says both kites are dead. The other player and its object may be missing.
    void changePositionLocalPlayer(const net::Player* playerL, const net::Player* playerO,
                                   GameObject* rootLocalObj, GameObject* otherPlayerObject,
                                   bool val);

    // The kite that LookObj carries, if any.
    FlyingKite* kite() const;
    // Shows or hides the sparks of a string fight.
    void show_sparks(bool on);

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

  private:
    void read_swipes();
    void collapse_string();
    void stretch_string(float length);
    void update_texts();
    Rotation_Kite* rotation() const;
    Sequence respawn_countdown();
    void show_countdown();
    void respawn_at_new_slot();

    Input* input_ = nullptr;
    VirtualJoystick* stick_ = nullptr;
    prefs::PrefStore* prefs_ = nullptr;
    BoxCollider* trigger_ = nullptr;
    // What the texts show now, so a frame only writes a text when its number changed.
    int shown_length_ = -1;
    int shown_up_ = -1;
    int shown_down_ = -1;
    int shown_cuts_ = -1;
    int shown_target_ = -1;
    int shown_cut_mode_ = -1;
    SequenceId countdown_ = 0;
};

}  // namespace manja::kite
