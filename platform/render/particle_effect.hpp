#pragma once
// A burst of particles at its object (sparks of a string fight, coins, a purchase).

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace manja::render {

enum class ParticleKind { Sparks, CoinBurst, Purchase, Confetti };

class ParticleEffect : public Component {
public:
    ParticleKind kind = ParticleKind::Sparks;
    Vec4 color{1, 0.8f, 0.3f, 1};
    int count = 40;
    float duration = 1.0f;
    bool looping = false;

    void play() {
        playing_ = true;
        played_ += 1;
    }
    void stop() { playing_ = false; }
    bool is_playing() const { return playing_; }
    // How many times play() was called; the renderer starts a burst for each new one.
    int play_count() const { return played_; }

private:
    bool playing_ = false;
    int played_ = 0;
};

}  // namespace manja::render
