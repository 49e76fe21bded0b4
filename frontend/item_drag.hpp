#pragma once
// A control button of the layout editor that the player drags to a new place. Its anchored
// position and scale are saved under its identifier's keys when a drag ends, and its position is
// restored whenever it is created. A double tap puts its scale back to 1 (saved with the next
// drag end); when a two-finger touch ends, a button scaled below 1 comes back to 1.

#include <map>
#include <string>
#include <string_view>

#include "frontend/button_id.hpp"
#include "platform/core/math.hpp"
#include "platform/ui/selectable.hpp"
#include "state/pref_keys.hpp"

namespace manja::render {
class Camera;
}
namespace manja::ui {
class RectTransform;
}

namespace manja::frontend {

class ItemDrag : public ui::Selectable {
  public:
    ButtonId btId = ButtonId::Dhil;
    float minimumScale = 0.5f;
    float maximumScale = 2.0f;
    render::Camera* mainCam = nullptr;
    float scale_Factor = 0.07f;
    std::map<std::string, Vec3> data;
    bool isMousePressed = false;
    Vec2 prevDist{0}, curDist{0}, midPoint{0}, screenSize{0};
    Vec3 originalPos{0};
    static inline Vec3 prevPos{0};

    // This button's key of one of the layout forms (pref::BUTTON_X...): its name and a suffix.
    state::ComposedPrefKey<float> key(const pref::FloatForm& value) const;

    void StartScale();
    void SaveData();
    void ScaleTransform(float value);
    float getData(const std::string& value) const;
    // Sets the anchored position from the stored one when any of the button's keys exist.
    void Restore();

    ui::RectTransform* rect() const;

    void awake() override;
    void start() override;
    void update() override;

    // Dragging: press begins it, each move places the button under the finger, release ends it.
    bool drags() const override { return true; }
    void pointer_down(Vec2 screen) override;
    void pointer_drag(Vec2 screen) override;
    void pointer_up() override;

  private:
    void touch_gestures();

    bool dragging_ = false;
    Vec2 pivot_screen_{0};  // where the button's pivot is on screen during a drag
};

}  // namespace manja::frontend
