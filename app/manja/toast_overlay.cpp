/*
 * Builds a canvas, a band and a label once, then polls the device from late_update. A changed
 * toast count is the only signal of a new toast; it loads the text and sets the time until which
 * the band shows. The device is held by pointer, so it must outlive the overlay.
 */
#include "app/manja/toast_overlay.hpp"

#include <algorithm>
#include <chrono>

#include "platform/core/world.hpp"
#include "platform/device/desktop_device.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace manja::app {

ToastOverlay& ToastOverlay::create(World& world, const device::DesktopDevice& device) {
    GameObject& root = world.create("Toast_Can");
    world.keep_across_loads(root);
    auto& canvas = root.add_component<ui::Canvas>();
    canvas.sort_order = 10000;  // over dialogs and adverts

    GameObject& band = world.create("Toast_Obj", &root.transform());
    band.add_component<ui::RectTransform>().place({0.5f, 0.0f}, {1500, 110}, {0, 150});
    auto& backdrop = band.add_component<ui::Image>();
    backdrop.color = {0.05f, 0.06f, 0.09f, 0.95f};
    backdrop.raycast_target = false;  // a toast never takes the player's touches

    GameObject& label = world.create("Toast_TXT", &band.transform());
    label.add_component<ui::RectTransform>().stretch({30, 8}, {-30, -8});
    auto& text = label.add_component<ui::Text>();
    text.font_size = 36;
    text.alignment = ui::TextAnchor::MiddleCenter;

    // Sits on the root, not on the band, so hiding the band leaves the overlay's own object
    // active.
    auto& overlay = root.add_component<ToastOverlay>();
    overlay.device_ = &device;
    overlay.band_ = &band;
    overlay.text_ = &text;
    band.set_active(false);
    return overlay;
}

double ToastOverlay::seconds_shown(std::string_view text) {
    const double base =
        std::chrono::duration<double>(device::DesktopDevice::kToastDuration).count();
    // About 20 characters a second read, beyond what the short time already covers.
    const double reading = static_cast<double>(text.size()) / 20.0;
    // 60 bytes ask for 3 s, which is kept only between base and 2.5 times base.
    return std::clamp(reading, base, 2.5 * base);
}

void ToastOverlay::late_update() {
    const double now = world().unscaled_time();
    // Comparing counts, not texts, lets a repeated message restart its time; of several toasts
    // raised between two updates, only the last is shown.
    if (device_->toast_count() != seen_) {
        seen_ = device_->toast_count();
        text_->set_text(device_->last_toast());
        hide_at_ = now + seconds_shown(device_->last_toast());
    }
    const bool visible = now < hide_at_;
    if (band_->active_self() != visible) band_->set_active(visible);
}

}  // namespace manja::app
