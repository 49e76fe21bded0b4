#pragma once
// A player object's string view in an online match: the string ends, the kite it follows and the
// string-shown marker, with the operations the kite and the cut logic call on it. Drawing another
// player's string each frame belongs here too and comes with the online match scene.

#include <vector>

#include "platform/core/component.hpp"

namespace manja {
class BoxCollider;
namespace render {
class LineRenderer;
}
}  // namespace manja

namespace manja::kite {

class Camera_Follow : public Component {
  public:
    Transform* LinePoint1 = nullptr;
    Transform* LinePoint2 = nullptr;
    Transform* LookObj = nullptr;
    render::LineRenderer* line = nullptr;
    GameObject* Firki_Obj = nullptr;
    GameObject* Character_Obj = nullptr;
    GameObject* AI_Firki_Obj = nullptr;
    std::vector<GameObject*> ALL_Character_Obj;
    std::vector<GameObject*> ALL_AI_Firki_Obj;
    int DoriShow = 1;

    // Colours the string by reel: the stored reel on the owner's client, `reel` elsewhere.
    void Check_Selected_Item(int reel);
    // Collapses the string onto the kite end; its trigger takes part in no contacts.
    void Delete_Dori();
    // Vibrates the phone once when vibration is on.
    void Mobile_Vibrate();

    void awake() override;

  private:
    bool owned_here() const;
};

}  // namespace manja::kite
