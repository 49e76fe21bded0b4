#include "frontend/item_drag.hpp"

#include "frontend/all_buttons.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/rect_transform.hpp"
#include "state/pref_keys.hpp"
#include "state/pref_lookup.hpp"

namespace manja::frontend {

state::ComposedPrefKey<float> ItemDrag::key(const pref::FloatForm& value) const {
    return value(button_name(btId));
}

ui::RectTransform* ItemDrag::rect() const {
    return game_object().get_component<ui::RectTransform>();
}

float ItemDrag::getData(const std::string& value) const {
    // Named by text: a key the table does not hold as a float is reported.
    const auto* prefs = world().services().find<prefs::PrefStore>();
    return prefs ? state::read_checked<float>(*prefs, value) : 0.0f;
}

void ItemDrag::Restore() {
    const auto* prefs = world().services().find<prefs::PrefStore>();
    ui::RectTransform* r = rect();
    if (!prefs || !r) return;
    if (key(pref::BUTTON_X).stored_in(*prefs) || key(pref::BUTTON_Y).stored_in(*prefs) ||
        key(pref::BUTTON_S).stored_in(*prefs)) {
        // The saved scale is kept in the store only; the button shows at its laid-out scale.
        r->anchored_position = {key(pref::BUTTON_X).get(*prefs), key(pref::BUTTON_Y).get(*prefs)};
    }
}

void ItemDrag::awake() {
    Restore();
    // The real controls take the restored place at once, not only once the editor is opened.
    if (AllButtons::Instance) AllButtons::Instance->CheckGameplayBT_POSITION();
}

void ItemDrag::start() {
    StartScale();
}

void ItemDrag::StartScale() {
    // The screen's top-right corner in world units: on the canvas's screen, the pixel size
    // itself; with a camera, where that corner meets the camera's near plane.
    const auto* input = world().services().find<Input>();
    const Vec2 corner = input ? Vec2(static_cast<float>(input->screen_width()),
                                     static_cast<float>(input->screen_height()))
                              : Vec2(0);
    if (mainCam && input && input->screen_width() > 0 && input->screen_height() > 0) {
        const auto ray =
            mainCam->screen_point_to_ray(corner, input->screen_width(), input->screen_height());
        screenSize = {ray.origin.x, ray.origin.y};
    } else {
        screenSize = corner;
    }
    if (const ui::RectTransform* r = rect()) originalPos = Vec3(r->anchored_position, 0);
    isMousePressed = false;
}

void ItemDrag::SaveData() {
    auto* prefs = world().services().find<prefs::PrefStore>();
    ui::RectTransform* r = rect();
    if (!prefs || !r) return;
    key(pref::BUTTON_X).set(*prefs, r->anchored_position.x);
    key(pref::BUTTON_Y).set(*prefs, r->anchored_position.y);
    key(pref::BUTTON_S).set(*prefs, transform().local_scale().x);
    if (AllButtons::Instance) AllButtons::Instance->CheckGameplayBT_POSITION();
}

void ItemDrag::ScaleTransform(float value) {
    transform().set_local_scale({value, value, 0});
    SaveData();
}

void ItemDrag::pointer_down(Vec2 screen) {
    Selectable::pointer_down(screen);
    if (AllButtons::Instance) AllButtons::Instance->DisableOtherSlider();
    ui::RectTransform* r = rect();
    // Until the first layout the pivot is taken to be under the finger.
    pivot_screen_ = r && r->laid_out_once() ? r->to_screen().apply({0, 0}) : screen;
    dragging_ = true;
}

void ItemDrag::pointer_drag(Vec2 screen) {
    ui::RectTransform* r = rect();
    if (!dragging_ || !r) return;
    // The pivot goes to the finger: screen movement turned into the parent's canvas units.
    const ui::Affine2& parent = r->parent_to_screen();
    const bool mapped = parent.determinant() != 0;
    const Vec2 move = screen - pivot_screen_;
    r->anchored_position += mapped ? parent.invert_vector(move) : move;
    pivot_screen_ = screen;
}

void ItemDrag::pointer_up() {
    Selectable::pointer_up();
    if (!dragging_) return;
    dragging_ = false;
    SaveData();
}

void ItemDrag::update() {
    touch_gestures();
}

void ItemDrag::touch_gestures() {
    const auto* input = world().services().find<Input>();
    if (!input) return;
    if (input->mouse_button_down(0)) isMousePressed = true;
    if (input->mouse_button_up(0)) isMousePressed = false;

    const auto touches = input->touches();
    if (touches.size() == 1 && touches[0].phase == TouchPhase::Began && touches[0].tap_count == 2) {
        transform().set_local_scale({1, 1, 1});
    }
    if (touches.size() != 2) return;
    const Touch& a = touches[0];
    const Touch& b = touches[1];
    const auto over = [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    };
    if (over(a) || over(b)) {
        const Vec3 s = transform().local_scale();
        if (s.x < 1 || s.y < 1) transform().set_local_scale({1, 1, 1});
        return;
    }
    if (a.phase != TouchPhase::Moved || b.phase != TouchPhase::Moved) return;
    // A pinch is measured and bounded but changes no scale: the layout editor moves buttons.
    prevDist = (a.position - a.delta_position) - (b.position - b.delta_position);
    curDist = a.position - b.position;
    const float growth = glm::length(curDist) - glm::length(prevDist);
    const Vec3 s = transform().local_scale();
    const bool accepted = growth > 0 ? (s.x < maximumScale && s.y < maximumScale)
                                     : (s.x > minimumScale && s.y > minimumScale);
    if (accepted) {
        midPoint = (a.position + b.position) * 0.5f;
        prevPos = Vec3(midPoint, 0);
    }
}

}  // namespace manja::frontend
