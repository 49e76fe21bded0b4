#include "platform/render/particle_field.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/world.hpp"

namespace manja::render {
namespace {

struct Fixture {
    World world;
    ParticleEffect* effect;
    ParticleField field;
    std::vector<EffectItem> items;

    explicit Fixture(ParticleKind kind, int count = 10, float duration = 1) {
        auto& o = world.create("fx");
        o.transform().set_position({1, 2, 3});
        effect = &o.add_component<ParticleEffect>();
        effect->kind = kind;
        effect->count = count;
        effect->duration = duration;
        items = {{effect, {1, 2, 3}}};
    }
    void step(float dt, int n = 1) {
        for (int i = 0; i < n; ++i) field.update(items, dt);
    }
};

TEST(ParticleField, EachPlayStartsOneBurstThatDiesOut) {
    for (ParticleKind kind : {ParticleKind::Sparks, ParticleKind::CoinBurst, ParticleKind::Purchase,
                              ParticleKind::Confetti}) {
        SCOPED_TRACE(int(kind));
        Fixture f(kind, 12, 0.5f);
        f.step(0.016f);
        EXPECT_EQ(f.field.size(), 0u) << "nothing before play()";
        f.effect->play();
        f.step(0.016f);
        ASSERT_EQ(f.field.size(), 12u);
        // They leave where the effect is.
        for (const Particle& p : f.field.particles()) {
            EXPECT_LT(glm::distance(p.position, Vec3(1, 2, 3)), 1.0f);
        }
        f.effect->play();
        f.effect->play();
        f.step(0.016f);
        EXPECT_EQ(f.field.size(), 36u) << "two more plays, two more bursts";
        f.step(0.05f, 40);  // 2 s: longer than any kind's life at duration 0.5
        EXPECT_EQ(f.field.size(), 0u);
    }
}

TEST(ParticleField, LoopingEffectBurstsEveryDurationUntilStopped) {
    Fixture f(ParticleKind::Sparks, 5, 0.25f);
    f.effect->looping = true;
    f.effect->play();
    f.step(0.01f);
    EXPECT_EQ(f.field.size(), 5u);
    EXPECT_EQ(f.field.bursts(), 1u);
    f.step(0.05f, 5);  // 0.25 s later: one more burst
    EXPECT_EQ(f.field.bursts(), 2u);
    f.step(0.05f, 15);  // 1 s after the play
    EXPECT_EQ(f.field.bursts(), 5u);
    f.effect->stop();
    f.step(0.1f, 30);
    EXPECT_EQ(f.field.bursts(), 5u);
    EXPECT_EQ(f.field.size(), 0u);
}

TEST(ParticleField, EffectsFirstSeenLateShowOnlyTheirLatestPlay) {
    // A renderer that starts drawing after the game already played an effect three times
    // shows one burst, not three at once.
    Fixture f(ParticleKind::CoinBurst, 4, 1);
    f.effect->play();
    f.effect->play();
    f.effect->play();
    f.step(0.016f);
    EXPECT_EQ(f.field.size(), 4u);
    // An effect that leaves the scene and a new one at the same address with a lower count.
    std::vector<EffectItem> none;
    f.field.update(none, 0.016f);
    auto fresh = std::make_unique<ParticleEffect>();
    fresh->count = 3;
    fresh->play();
    f.items = {{fresh.get(), Vec3(0)}};
    f.step(0.016f);
    EXPECT_EQ(f.field.size(), 7u);
}

}  // namespace
}  // namespace manja::render
