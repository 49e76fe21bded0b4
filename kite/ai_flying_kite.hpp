#pragma once
// A computer opponent's kite: flies a fixed script of random-length phases (spin, let out, pull,
// jerk), draws its own string and falls when the player cuts it. Its strength in a patch is one
// number drawn when it starts.

#include <span>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace manja {
class BoxCollider;
class Rigidbody;
namespace prefs {
class PrefStore;
}
namespace render {
class LineRenderer;
}
}  // namespace manja

namespace manja::kite {

class Kite_Spawner;

class AI_FlyingKite : public Component {
  public:
    // Beyond this z a kite has flown or fallen out of the match and is replaced.
    static constexpr float kGoneZ = 700;

    Transform* LinePoint1 = nullptr;
    Transform* LinePoint2 = nullptr;
    render::LineRenderer* line = nullptr;
    float distance = 0;
    static inline float distance_Limit = 200;
    Vec3 tempPosition{0};
    bool Bool_Dhil = false;
    bool Bool_Khech = false;
    float Val_Dhil = 8;
    float Val_Khech = 8;
    bool LFT_Thumka = false;
    bool RIT_Thumka = false;
    bool KiteCut = false;
    GameObject* AI_Character = nullptr;
    std::vector<GameObject*> ALL_Character_Obj;
    int CH_ID = 0;
    GameObject* Re_Generate_POS = nullptr;
    int AI_Patch = 0;
    float AI_DhilKhech_Speed = 10;
    bool AI_Respawn = true;
    bool Offline_Room_AI = false;
    GameObject* AI_Firki_Obj = nullptr;
    // Width of the drawn string; the scene chooses it for its camera.
    float string_width = 0.07f;

    // The computer kites that exist now, in every world of the process; kept as kites come and
    // go so per-frame readers need not search the scene.
    static std::span<AI_FlyingKite* const> live() { return live_; }
    // Whether this kite's string can be fought: not cut, not leaving, stretched.
    bool string_fightable() const;

    void BT_Dhil_Down() { Bool_Dhil = true; }
    void BT_Dhil_UP() { Bool_Dhil = false; }
    void BT_Khech_Down() { Bool_Khech = true; }
    void BT_Khech_UP() { Bool_Khech = false; }
    void BT_LeftThumka();
    void BT_RightThumka();
    void BT_Sthir();
    void Reset_Kite();
    void Check_Selected_Item();

    void awake() override;
    void start() override;
    void fixed_update() override;
    void on_destroy() override;

  private:
    bool in_offline_room() const;
    bool room_roll() const;
    int draw(int from, int to);
    void roll_to(float roll);
    void velocity_clear();
    void stretch_string();
    void collapse_string();
    void fly_cut(float dt);
    void fly(float dt);
    Kite_Spawner* spawner() const;
    void replace_and_remove(bool offline_room);

    Sequence phases();
    Sequence first_phases();
    Sequence second_phases();
    Sequence offline_respawn();

    Rigidbody* body_ = nullptr;
    BoxCollider* trigger_ = nullptr;
    prefs::PrefStore* prefs_ = nullptr;
    // The kite has already asked for its replacement; it is going at the end of the frame.
    bool leaving_ = false;

    static inline std::vector<AI_FlyingKite*> live_;
};

}  // namespace manja::kite
