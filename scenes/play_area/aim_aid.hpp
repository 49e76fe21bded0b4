#pragma once
// The aiming aid of the play scene. Each frame it finds, for every computer kite's string, the
// point the player's string would meet it at; an opponent string that the player's string
// reaches beyond glows, so a steer across it starts a fight, and a ring shows the one nearest the
// kite: gold where the kite must be steered for its string to meet it, faint on the meeting
// point when more string is needed first. Arrows at the screen's edge point towards computer kites
// out of view. Nothing is allocated per frame.

#include <array>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace manja {
class Input;
namespace render {
class Camera;
class LineRenderer;
}  // namespace render
namespace ui {
class Canvas;
class Image;
class RectTransform;
}  // namespace ui
}  // namespace manja

namespace manja::kite {
class AI_FlyingKite;
}

namespace manja::scenes {

class AimAid : public Component {
  public:
    static constexpr std::size_t kMostKites = 8;

    // Set by the scene.
    render::Camera* eye = nullptr;
    ui::Canvas* canvas = nullptr;
    ui::RectTransform* marker = nullptr;
    ui::Image* marker_look = nullptr;
    std::array<render::LineRenderer*, kMostKites> glows{};
    std::array<ui::RectTransform*, kMostKites> arrows{};
    // Beats over the kite during a fight: let out fast now, the faster side wins.
    ui::RectTransform* fight_cue = nullptr;

    // What the aid shows now, as a player sees it: the marker's place on screen (pixels from
    // the bottom left) and whether a steer there would fight.
    bool marker_shown() const { return marker_shown_; }
    bool marker_ready() const { return marker_ready_; }
    Vec2 marker_screen() const { return marker_screen_; }
    int glowing() const { return glowing_; }
    int arrows_shown() const { return arrows_shown_; }
    bool fight_cue_shown() const { return fight_cue_shown_; }

    // The screen the aid draws for, in pixels.
    struct Screen {
        int width;
        int height;
    };
    Screen screen() const;

    void awake() override;
    void late_update() override;

  private:
    void hide_all();
    void place(ui::RectTransform& r, Vec2 pixels, float scale) const;
    void point_arrow(std::size_t slot, Vec3 viewport, const Screen& s, float scale);

    Input* input_ = nullptr;
    bool marker_shown_ = false;
    bool marker_ready_ = false;
    Vec2 marker_screen_{0};
    int glowing_ = 0;
    int arrows_shown_ = 0;
    bool fight_cue_shown_ = false;
};

}  // namespace manja::scenes
