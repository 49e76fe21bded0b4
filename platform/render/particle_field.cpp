/*
 * Simulates the particles of a scene's effects on the CPU. update() compares each effect's play
 * count with the one it remembers, calls burst() for the difference and for elapsed loop periods,
 * then moves all particles and removes the expired ones. Effects are remembered by address and
 * forgotten after an update that does not list them, while their particles live on. The random
 * draws share one generator state, so changing the number or order of draws changes what follows.
 */
#include "platform/render/particle_field.hpp"

#include <algorithm>
#include <cmath>

namespace manja::render {
namespace {

constexpr float kGravity = 9.81f;
// A scene holds at most this many particles; further bursts are trimmed.
constexpr std::size_t kMaxParticles = 20000;

const Vec4 kConfettiColors[] = {
    {0.95f, 0.25f, 0.3f, 1}, {0.2f, 0.7f, 0.95f, 1},  {1.0f, 0.85f, 0.2f, 1},
    {0.35f, 0.85f, 0.4f, 1}, {0.85f, 0.4f, 0.95f, 1}, {1.0f, 0.55f, 0.15f, 1},
};

}  // namespace

// Uses the top 24 bits, which a float holds exactly, so the result is at least 0 and stays below
// 1. The state must not be zero, since xorshift would then stay at zero.
float ParticleField::random01() {
    // xorshift32: cheap and the same on every machine, so captures repeat.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(rng_ >> 8) / float(1u << 24);
}

// An even spread over the sphere: height and angle are drawn uniformly, and the radius follows
// from the height, so z = 0.6 gives r = 0.8. Drawing two angles instead would crowd the poles.
Vec3 ParticleField::random_direction() {
    const float z = random_range(-1, 1);
    const float a = random_range(0, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

void ParticleField::clear() {
    particles_.clear();
    seen_.clear();
}

// The reference holds until the next call, which may grow the vector. A new record starts at zero
// plays, and update() corrects that through the fresh flag.
ParticleField::Seen& ParticleField::seen(const ParticleEffect* effect, bool& fresh) {
    for (auto& s : seen_) {
        if (s.effect == effect) {
            fresh = false;
            return s;
        }
    }
    fresh = true;
    seen_.push_back({effect, 0, 0, frame_});
    return seen_.back();
}

void ParticleField::update(std::span<const EffectItem> effects, float dt) {
    ++frame_;
    // After a stall of two seconds the particles move on by a quarter of a second, which also
    // bounds the number of loop bursts below.
    dt = std::clamp(dt, 0.0f, 0.25f);
    for (const EffectItem& item : effects) {
        const ParticleEffect& e = *item.effect;
        bool fresh = false;
        Seen& s = seen(&e, fresh);
        // First sight: only the latest play still shows, once. A count that went down belongs
        // to a new effect at a reused address.
        if (fresh || e.play_count() < s.play_count) {
            // With a play count of 3, a playing effect is set to 2 and bursts once in the loop
            // below; a stopped one is set to 3 and does not burst.
            s.play_count = e.is_playing() ? std::max(0, e.play_count() - 1) : e.play_count();
        }
        s.frame = frame_;
        for (; s.play_count < e.play_count(); ++s.play_count) burst(e, item.position);
        // The play itself has already burst above, so the first repeat comes a full period later.
        // Stopping resets the timer.
        if (e.looping && e.is_playing()) {
            s.loop_timer += dt;
            // The lower limit keeps a zero duration from making the loop below endless.
            const float period = std::max(e.duration, 0.05f);
            while (s.loop_timer >= period) {
                s.loop_timer -= period;
                burst(e, item.position);
            }
        } else {
            s.loop_timer = 0;
        }
    }
    // Forget effects that were not seen this frame (gone or switched off).
    std::erase_if(seen_, [this](const Seen& s) { return s.frame != frame_; });

    for (Particle& p : particles_) {
        p.age += dt;
        switch (p.kind) {
            case ParticleKind::Sparks:
                p.velocity.y -= kGravity * dt;
                // Drag as a share of the speed: at dt = 0.1 a spark keeps 85 percent. The min
                // keeps the factor from going negative, which would reverse the motion.
                p.velocity *= 1 - std::min(1.0f, 1.5f * dt);
                break;
            case ParticleKind::CoinBurst:
                p.velocity.y -= kGravity * 0.8f * dt;
                p.flip += 9 * dt;
                break;
            case ParticleKind::Purchase:
                p.velocity *= 1 - std::min(1.0f, 2.5f * dt);
                // A small lift added after the drag, so these particles drift upwards as their
                // first speed fades.
                p.velocity.y += 0.8f * dt;
                break;
            case ParticleKind::Confetti:
                p.velocity.y -= kGravity * 0.25f * dt;
                p.velocity *= 1 - std::min(1.0f, 2.0f * dt);
                // A sideways sway; the piece's spin shifts the phase, so pieces of one burst do
                // not swing together.
                p.velocity.x += std::sin(p.age * 7 + p.spin) * 1.5f * dt;
                p.flip += 6 * dt;
                break;
        }
        // Uses the velocity just updated. Particles burst in this same update are moved too, so
        // they are already off their origin when first drawn.
        p.position += p.velocity * dt;
        p.spin += p.spin_speed * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleField::burst(const ParticleEffect& e, Vec3 at) {
    ++bursts_;
    const int n = std::clamp(e.count, 0, 5000);
    const float life = std::max(e.duration, 0.05f);
    // Stops at the scene's limit: with 19990 particles alive, a burst of 40 adds 10.
    for (int i = 0; i < n && particles_.size() < kMaxParticles; ++i) {
        Particle p;
        p.kind = e.kind;
        p.position = at;
        p.color = e.color;
        switch (e.kind) {
            case ParticleKind::Sparks: {
                p.velocity = random_direction() * random_range(3, 9);
                // Folds downward directions up and adds 1, so each spark starts out rising at 1 or
                // more.
                p.velocity.y = std::abs(p.velocity.y) * 0.8f + 1;
                p.size = random_range(0.05f, 0.11f);
                p.life = life * random_range(0.35f, 1.0f);
                p.sprite = ParticleSprite::Glow;
                p.additive = true;
                p.stretch = true;
                break;
            }
            case ParticleKind::CoinBurst: {
                const Vec3 d = random_direction();
                // The upward speed is drawn separately from the direction, so coins leave as a
                // fountain; the direction's own height is dropped.
                p.velocity = {d.x * 2.5f, random_range(4, 7), d.z * 2.5f};
                p.size = random_range(0.22f, 0.3f);
                p.life = life * random_range(0.8f, 1.2f);
                p.flip = random_range(0, 6.28f);
                p.sprite = ParticleSprite::Coin;
                p.color = Vec4(1);
                break;
            }
            case ParticleKind::Purchase: {
                // Spaces the particles evenly around a level circle: with 40 of them they stand 9
                // degrees apart.
                const float a = float(i) / float(std::max(n, 1)) * 6.2831853f;
                p.velocity = Vec3(std::cos(a), random_range(-0.2f, 0.6f), std::sin(a)) *
                             random_range(2.5f, 4.0f);
                p.size = random_range(0.12f, 0.24f);
                p.life = life * random_range(0.7f, 1.0f);
                p.spin_speed = random_range(-3, 3);
                // Indices 0, 3, 6 and so on glow and the rest are stars. The white tint below goes
                // by fours, so both patterns meet at every twelfth particle.
                p.sprite = i % 3 == 0 ? ParticleSprite::Glow : ParticleSprite::Star;
                p.additive = true;
                if (i % 4 == 0) p.color = Vec4(1, 1, 1, 1);
                break;
            }
            case ParticleKind::Confetti: {
                const Vec3 d = random_direction();
                p.velocity = {d.x * 4, random_range(3, 6), d.z * 4};
                p.size = random_range(0.08f, 0.14f);
                p.life = life * random_range(1.0f, 1.6f);
                p.spin = random_range(0, 6.28f);
                p.spin_speed = random_range(-8, 8);
                p.sprite = ParticleSprite::Square;
                // Picks from the current generator state without advancing it, and ignores the
                // effect's own colour.
                p.color = kConfettiColors[(rng_ >> 3) % std::size(kConfettiColors)];
                break;
            }
        }
        particles_.push_back(p);
    }
}

}  // namespace manja::render
