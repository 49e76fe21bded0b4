#pragma once
// The full-screen advert as the player sees it: a canvas over everything with the advert, a
// countdown, a close control that appears when the countdown ends, and a control that counts a
// click. The service owns the overlay's object and tells it what to show.

#include <functional>
#include <string>

#include "platform/core/component.hpp"

namespace manja::ui {
class Text;
class Button;
}  // namespace manja::ui

namespace manja::ads {

class AdOverlay : public Component {
  public:
    ui::Text* countdown_text = nullptr;
    ui::Text* title_text = nullptr;
    GameObject* close_button = nullptr;

    // Seconds left before the advert may be closed; 0 once it may.
    double seconds_left() const { return seconds_left_; }
    bool can_close() const { return seconds_left_ <= 0; }

    void begin(std::string title, double seconds);
    // Counts down in real time: adverts run on while the game's time is stopped.
    void tick(double real_dt);

  private:
    void refresh();

    double seconds_left_ = 0;
    int shown_seconds_ = -1;
};

// Tells the service when one of its objects goes with the world or a scene.
class AdObjectWatch : public Component {
  public:
    std::function<void()> gone;
    void on_destroy() override {
        if (gone) gone();
    }
};

// Builds the overlay's object (hidden), kept across scene loads.
AdOverlay& build_ad_overlay(World& world, std::function<void()> on_close,
                            std::function<void()> on_click);
// Builds the bottom banner's object (hidden), kept across scene loads.
GameObject& build_ad_banner(World& world, std::function<void()> on_click);

}  // namespace manja::ads
