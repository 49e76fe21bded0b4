#pragma once
// The controller of a player's kite: let out (Dhil), pull (Khech), jerk (Thumka), hold steady
// (Sthir) and joystick steering, the edge-of-view correction, ground contact, the fall of a dead
// kite and the reset. The kite moves kinematically in its own axes once per physics step; its
// body only gives gravity when dead, ground contact and velocity clears.

#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/net/net_value.hpp"
#include "platform/net/network_view.hpp"

namespace manja {
class Rigidbody;
class VirtualJoystick;
class Input;
namespace prefs {
class PrefStore;
}
}  // namespace manja

namespace manja::kite {

class FlyingKite : public Component {
  public:
    // Class-wide: they describe the local kite, and the string, cut logic and level read them.
    static inline float Val_Dhil = 10;
    static inline float Val_Khech = 10;
    static inline float TEMP_Val_Dhil = 0;
    static inline float TEMP_Val_Khech = 0;
    static inline int KitePatch = 0;

    Vec3 tempPosition{0};
    bool Bool_Dhil = false;
    bool Bool_Khech = false;
    float onDhil = 0;
    float onKhech = 0;
    float Main_onDhil = 0;
    float Main_onKhech = 0;
    bool LFT_Thumka = false;
    bool RIT_Thumka = false;
    bool Up_Thumka = false;
    bool Down_Thumka = false;
    bool Thumka = false;
    bool limit = false;
    Vec2 fp{0};
    Vec2 lp{0};
    bool swipe_UP = false;
    bool swipe_Left = false;
    bool swipe_Right = false;
    int IS_KITE_PATCH = 0;
    float reset_TIME = 0;
    float MIN_Limit_Dhil_Khech = 10;
    float MAX_Limit_Dhil_Khech = 30;
    float Dhil_Khech_Divide = 0.4f;
    net::NetworkView* view = nullptr;
    GameObject* textureObj = nullptr;
    GameObject* tail = nullptr;
    GameObject* CAM = nullptr;
    bool isDeath = false;
    bool IS_Patch_Start_Dhil = false;
    bool IS_Patch_Start_Khech = false;
    float Health = 100;
    int country = 0;
    bool oneTimeScoreAdd = true;
    net::PlayerRef owner{};

    // Taps and buttons.
    void BT_TAP_Dhil();
    void BT_TAP_Khech();
    void BT_LeftThumka();
    void BT_RightThumka();
    void BT_Up_Thumka();
    void BT_Down_Thumka();
    void BT_Sthir();
    void BT_Dhil_Down() {}
    void BT_Dhil_UP() {}
    void BT_Khech_Down() {}
    void BT_Khech_UP() {}

    void Apply_Thumka(float degree);
    void Set_Limit();
    void Reset_Kite();
    void CutScoreAdd(int score);
    // Waits until the kite is no longer marked dead, then starts the respawn countdown.
    void WaitforNotDealth();

    // Remote-call senders.
    void SendDeathData();
    void SendDoriData();
    void myPlayerisDead(float health);
    void sendPatchData(int patch);
    void DoVibrate();
    void ScoreUpdate();
    void PassHealth(float health);
    void ChangePosition();
    void SendDirection(int value);
    void ResetHealthAfterPathc(float health);

    // The ownership guard: online, and the root's network view is controlled elsewhere.
    bool guard_holds() const;

    void awake() override;
    void start() override;
    void update() override;
    void fixed_update() override;
    void on_collision_enter(const Collision& collision) override;
    void on_destroy() override;

  private:
    double now() const;
    int online_mode() const;
    void velocity_clear();
    void set_roll(float roll);
    void show_speed_indicator(int which);
    void recentre_joystick();
    void decay_dhil(double now);
    void decay_khech(double now);
    void send_speed(float value, std::string_view key);
    bool view_is_mine() const;

    // Remote-call receivers (see flying_kite_rpc.cpp).
    void listen_for_remote_calls();
    void receive_current_kite(int kite, int view_id, int mode, int tail_number, int reel);
    void receive_reset();
    void receive_change_position();

    Sequence score_guard();
    Sequence wait_for_not_dead();

    Rigidbody* body_ = nullptr;
    net::NetworkView* root_view_ = nullptr;
    VirtualJoystick* joystick_ = nullptr;
    Input* input_ = nullptr;
    prefs::PrefStore* prefs_ = nullptr;
    std::vector<net::RpcHandlerId> rpc_handlers_;
};

}  // namespace manja::kite
