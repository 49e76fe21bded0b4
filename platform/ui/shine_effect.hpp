#pragma once
// A band of light that sweeps across a UI element now and then (medals, selected tiles, tab
// buttons). Switching it off hides it at once; pausing holds the band where it is.

#include "platform/art/image.hpp"
#include "platform/ui/element.hpp"

namespace manja::ui {

class ShineEffect : public Element {
  public:
    Vec4 color{1, 1, 1, 0.55f};
    float width = 0.3f;       // band width as a share of the element's width
    float angle = 20;         // degrees the band leans from upright
    float sweep_time = 0.7f;  // seconds to cross
    float interval = 2.5f;    // seconds from one sweep's start to the next
    bool unscaled_time = true;
    // The element's corners are round (a tile, a button): the band is cut off them, this share
    // of the element's width and height in from each corner, so no light spills past them.
    float corner = 0;

    void set_on(bool on) { on_ = on; }
    bool is_on() const { return on_; }
    void play() { playing_ = true; }
    void pause() { playing_ = false; }
    bool is_playing() const { return playing_; }

    // Where the band is: 0..1 across the element during a sweep, below 0 between sweeps.
    float progress() const;

    void update() override;
    bool draws_last() const override { return true; }
    void emit(const ElementState& s, DrawContext& ctx) override;

    // The soft-edged ramp the band is drawn with.
    static const art::Image& ramp();

  private:
    bool on_ = true;
    bool playing_ = true;
    float elapsed_ = 0;
};

}  // namespace manja::ui
