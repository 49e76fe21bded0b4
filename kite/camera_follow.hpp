#pragma once
// A player object's string view in an online match. It draws that player's string, stretches
// its trigger, turns the reel and shows the owner's name. On the owner's client it hands its
// string ends and kite to the local view (Player_Camera) and keeps the kite facing away from the
// player; on every other client it makes the object a passive copy: its camera off, its kite
// controller disabled and its cut detector removed, so each client decides patches only with
// its own string.

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace manja {
class BoxCollider;
namespace render {
class LineRenderer;
}
namespace ui {
class Text;
}
}  // namespace manja

namespace manja::kite {

class FlyingKite;

class Camera_Follow : public Component {
  public:
    Transform* LinePoint1 = nullptr;
    Transform* LinePoint2 = nullptr;
    Transform* LookObj = nullptr;
    render::LineRenderer* line = nullptr;
    Vec3 startPos{0};
    Vec3 endPos{0};
    GameObject* Firki_Obj = nullptr;
    GameObject* Character_Obj = nullptr;
    GameObject* AI_Firki_Obj = nullptr;
    std::vector<GameObject*> ALL_Character_Obj;
    std::vector<GameObject*> ALL_AI_Firki_Obj;
    int DoriShow = 1;
    // The owner's nick name; optional.
    ui::Text* nameOfPlayer = nullptr;

    // Drawn widths of the owner's own string and of another player's (twice as thick); the
    // scene chooses them for its camera.
    float string_width = 0.015f;
    float other_string_width = 0.03f;
    // The trigger's cross-section; only its length follows the string.
    float trigger_thickness = 0.1f;

    // Colours the string by reel: the stored reel on the owner's client, `reel` elsewhere.
    void Check_Selected_Item(int reel);
    // Collapses the string onto the kite end; its trigger takes part in no contacts.
    void Delete_Dori();
    // Vibrates the phone once when vibration is on.
    void Mobile_Vibrate();

    // The kite this view follows, if any.
    FlyingKite* kite() const;
    // The string's trigger on the hand end, if any.
    BoxCollider* trigger() const { return trigger_; }

    void awake() override;
    void start() override;
    void update() override;

  private:
    bool owned_here() const;
    bool online() const;
    void hand_off();
    void become_passive();

    BoxCollider* trigger_ = nullptr;
};

}  // namespace manja::kite
