/*
 * Builds the full-screen ad and the banner out of UI objects, and runs the full-screen ad's
 * countdown. build_ad_overlay wires the title, countdown and close button into an AdOverlay; begin
 * then sets the time, and each tick lowers it until refresh uncovers the close button. Both roots
 * survive scene loads and are returned inactive, so the caller has to activate them. Neither begin
 * nor tick does that.
 */
#include "platform/ads/ad_overlay.hpp"

#include <cmath>
#include <utility>

#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace manja::ads {

namespace {

// Above every canvas of the game.
constexpr int kOverlayOrder = 30000;
// Lower than kOverlayOrder, so a full-screen ad also covers the banner.
constexpr int kBannerOrder = 29000;

ui::Text& label(World& w, const char* name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
                float font_size, std::string text) {
    GameObject& o = w.create(name, &parent);
    o.add_component<ui::RectTransform>().place(anchor, size, pos);
    auto& t = o.add_component<ui::Text>(std::move(text));
    t.font_size = font_size;
    t.alignment = ui::TextAnchor::MiddleCenter;
    t.horizontal_overflow = ui::HorizontalOverflow::Overflow;
    return t;
}

GameObject& button(World& w, const char* name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
                   const char* caption, Vec4 colour, std::function<void()> action) {
    GameObject& o = w.create(name, &parent);
    o.add_component<ui::RectTransform>().place(anchor, size, pos);
    o.add_component<ui::Image>().color = colour;
    o.add_component<ui::Button>().bind(std::move(action));
    // The caption scales with the button's height: a 120 high button gets a font size of 54.
    label(w, "Caption", o.transform(), {0.5f, 0.5f}, size, {0, 0}, size.y * 0.45f, caption);
    return o;
}

}  // namespace

void AdOverlay::begin(std::string title, double seconds) {
    // Zero, a negative number or NaN all become 0, which makes the ad closable at once.
    seconds_left_ = seconds > 0 ? seconds : 0;
    // No countdown value is -1, so the refresh below always writes the text and sets the close
    // button, even when the new ad starts at the number the last one ended on.
    shown_seconds_ = -1;
    if (title_text) title_text->set_text(title);
    refresh();
}

void AdOverlay::tick(double real_dt) {
    // Once the countdown has ended there is nothing left to update, and the close button stays as
    // refresh left it.
    if (seconds_left_ <= 0) return;
    seconds_left_ -= real_dt;
    if (seconds_left_ < 0) seconds_left_ = 0;
    refresh();
}

void AdOverlay::refresh() {
    // Rounding up keeps the last second visible: 4.2 seconds left shows 5, and 0.1 still shows 1.
    // The close button therefore appears only when the time is fully used up.
    const int whole = static_cast<int>(std::ceil(seconds_left_));
    // Ticks come far more often than the number changes, so the widgets are touched only on a new
    // whole second.
    if (whole == shown_seconds_) return;
    shown_seconds_ = whole;
    if (countdown_text) countdown_text->set_text(whole > 0 ? std::to_string(whole) : "");
    if (close_button) close_button->set_active(whole <= 0);
}

AdOverlay& build_ad_overlay(World& w, std::function<void()> on_close,
                            std::function<void()> on_click) {
    GameObject& root = w.create("Ad_Overlay_Can");
    root.add_component<ui::Canvas>().sort_order = kOverlayOrder;
    Transform& r = root.transform();
    GameObject& back = w.create("Ad_Background", &r);
    back.add_component<ui::RectTransform>().stretch();
    back.add_component<ui::Image>().color = {0.04f, 0.05f, 0.08f, 1};  // takes every touch

    auto& overlay = root.add_component<AdOverlay>();
    overlay.title_text = &label(w, "Ad_Title_TXT", r, {0.5f, 0.5f}, {1600, 160}, {0, 120}, 110, "");
    label(w, "Ad_Body_TXT", r, {0.5f, 0.5f}, {1600, 80}, {0, -20}, 48, "Manja - the sky is yours");
    button(w, "Ad_Click_BT", r, {0.5f, 0.5f}, {520, 120}, {0, -200}, "LEARN MORE",
           {0.95f, 0.6f, 0.1f, 1}, std::move(on_click));
    GameObject& count = w.create("Ad_Countdown", &r);
    count.add_component<ui::RectTransform>().place({1, 1}, {140, 140}, {-110, -110});
    count.add_component<ui::Image>().color = {1, 1, 1, 0.15f};
    overlay.countdown_text =
        &label(w, "Ad_Countdown_TXT", count.transform(), {0.5f, 0.5f}, {140, 140}, {0, 0}, 72, "");
    // Same corner, size and offset as the countdown badge, so the X appears where the number was
    // once the time is up.
    overlay.close_button = &button(w, "Ad_Close_BT", r, {1, 1}, {140, 140}, {-110, -110}, "X",
                                   {0.85f, 0.2f, 0.2f, 1}, std::move(on_close));
    root.add_component<AdObjectWatch>();  // while active, so its end is always reported
    w.keep_across_loads(root);
    root.set_active(false);
    return overlay;
}

GameObject& build_ad_banner(World& w, std::function<void()> on_click) {
    GameObject& root = w.create("Ad_Banner_Can");
    root.add_component<ui::Canvas>().sort_order = kBannerOrder;
    GameObject& strip = w.create("Ad_Banner", &root.transform());
    // Anchored to the middle of the bottom edge, unlike the overlay's background, which stretches
    // over the full canvas.
    strip.add_component<ui::RectTransform>().place({0.5f, 0}, {960, 150}, {0, 0});
    strip.add_component<ui::Image>().color = {0.1f, 0.35f, 0.75f, 0.95f};
    // The whole strip is the click target; unlike the full-screen ad, the banner has no close
    // button or countdown.
    strip.add_component<ui::Button>().bind(std::move(on_click));
    label(w, "Ad_Banner_TXT", strip.transform(), {0.5f, 0.5f}, {900, 150}, {0, 0}, 50,
          "Advertisement - Manja kites");
    root.add_component<AdObjectWatch>();
    w.keep_across_loads(root);
    root.set_active(false);
    return root;
}

}  // namespace manja::ads
