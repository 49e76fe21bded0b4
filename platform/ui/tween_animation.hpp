#pragma once
// An attention animation on a UI element: a pulse, wobble, bounce or fade that repeats while it
// plays. It moves how the element is drawn and touched, not its stored transform, so code that
// sets the element's scale keeps its value; stopping returns the element to rest, pausing holds
// it where it is.

#include <cstdint>

#include "platform/ui/element.hpp"

namespace manja::ui {

enum class TweenEffect : std::uint8_t { Pulse, Wobble, Bounce, Fade };

class TweenAnimation : public Element {
  public:
    TweenEffect effect = TweenEffect::Pulse;
    // Pulse: extra scale (0.08 = 8 %); wobble: degrees; bounce: canvas units; fade: alpha lost.
    float amount = 0.08f;
    float period = 1.0f;  // seconds per cycle
    bool play_on_start = true;
    bool unscaled_time = true;

    void play() { playing_ = true; }
    void pause() { playing_ = false; }
    void stop() {
        playing_ = false;
        elapsed_ = 0;
    }
    bool is_playing() const { return playing_; }
    float elapsed() const { return elapsed_; }

    void start() override {
        if (play_on_start) play();
    }
    void update() override;
    void modify(Placement& p) override;

  private:
    bool playing_ = false;
    float elapsed_ = 0;
};

}  // namespace manja::ui
