#pragma once
// The particles of every playing effect, simulated on the CPU so both backends agree: a burst
// starts each time an effect's play() is called (and again every `duration` while a looping
// effect plays); each kind has its own motion and look. Storage is kept between frames.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/frame_scene.hpp"
#include "platform/render/particle_effect.hpp"

namespace manja::render {

// Which picture of the particle atlas a particle shows.
enum class ParticleSprite : std::uint8_t { Glow, Coin, Star, Square };

struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    Vec4 color{1};
    float size = 0.1f;
    float age = 0;
    float life = 1;
    float spin = 0;        // radians, about the view axis
    float spin_speed = 0;  // radians per second
    float flip = 0;        // phase of a coin turning over
    ParticleKind kind = ParticleKind::Sparks;
    ParticleSprite sprite = ParticleSprite::Glow;
    bool additive = false;
    bool stretch = false;  // drawn as a streak along its velocity
};

class ParticleField {
  public:
    // Starts the bursts asked for since the last call and moves every particle `dt` seconds.
    void update(std::span<const EffectItem> effects, float dt);
    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t size() const { return particles_.size(); }
    // Bursts started since the field was made.
    std::uint64_t bursts() const { return bursts_; }
    void clear();

  private:
    struct Seen {
        const ParticleEffect* effect;
        int play_count;
        float loop_timer;
        std::uint32_t frame;
    };
    void burst(const ParticleEffect& effect, Vec3 at);
    Seen& seen(const ParticleEffect* effect, bool& fresh);
    float random01();
    float random_range(float a, float b) { return a + (b - a) * random01(); }
    Vec3 random_direction();

    std::vector<Particle> particles_;
    std::vector<Seen> seen_;  // a few effects: a flat list beats a map
    std::uint32_t frame_ = 0;
    std::uint64_t bursts_ = 0;
    std::uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace manja::render
