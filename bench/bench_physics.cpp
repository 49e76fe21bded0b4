// One frame of 1/60 s (so about one physics step) over 1 000 objects, each with a box collider
// and a component with a fixed update: falling and resting bodies, kites moved by translation,
// kinematic movers and string triggers, optionally resized every step as the strings are.
//
// Run: bench_physics --benchmark_min_time=1

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/core/world.hpp"
#include "platform/physics/physics_world.hpp"

namespace {

using namespace manja;

constexpr int kObjects = 1000;
constexpr int kGrid = 32;  // objects stand on a 32 x 32 grid
constexpr float kSpacing = 3;

// The trivial per-object behaviour: counts steps, and moves or resizes when asked to.
class Ticker : public Component {
  public:
    enum class Kind { Still, Fly, Circle, Stretch };
    explicit Ticker(Kind kind) : kind_(kind) {}

    void fixed_update() override {
        ++steps_;
        const float t = static_cast<float>(steps_) * 0.02f;
        switch (kind_) {
            case Kind::Still:
                break;
            case Kind::Fly:  // a kite: forward and a little roll, by direct translation
                transform().translate(Vec3(0, 0.02f * std::sin(t), 0.05f * std::cos(t)));
                break;
            case Kind::Circle:
                transform().translate(Vec3(0.05f * std::cos(t), 0, 0.05f * std::sin(t)),
                                      Space::World);
                break;
            case Kind::Stretch: {  // a string between a hand and a kite that drifts
                const float d = 4 + std::sin(t + static_cast<float>(steps_ % 7));
                auto* box = get_component<BoxCollider>();
                box->set_center(Vec3(0, 0, d * 0.5f - 0.5f));
                box->set_size(Vec3(0.07f, 0.07f, d));
                break;
            }
        }
    }

  private:
    Kind kind_;
    long steps_ = 0;
};

struct Scene {
    explicit Scene(bool stretch_strings) {
        GameObject& ground = world.create("ground");
        ground.set_tag("Ground");
        ground.transform().set_position(Vec3(kGrid * kSpacing / 2, -0.5f, kGrid * kSpacing / 2));
        ground.add_component<BoxCollider>(Vec3(kGrid * kSpacing + 10, 1, kGrid * kSpacing + 10));
        ground.add_component<Ticker>(Ticker::Kind::Still);

        for (int i = 1; i < kObjects; ++i) {
            GameObject& o = world.create("object");
            const Vec3 cell(static_cast<float>(i % kGrid) * kSpacing, 0,
                            static_cast<float>(i / kGrid) * kSpacing);
            if (i <= 200) {  // boxes that fall and come to rest
                o.transform().set_position(cell + Vec3(0, 2, 0));
                o.add_component<BoxCollider>(Vec3(1));
                o.add_component<Rigidbody>();
                o.add_component<Ticker>(Ticker::Kind::Still);
            } else if (i <= 300) {  // kites
                o.transform().set_position(cell + Vec3(0, 20, 0));
                o.add_component<BoxCollider>(Vec3(1, 1, 0.2f));
                auto& body = o.add_component<Rigidbody>();
                body.set_use_gravity(false);
                body.set_freeze_rotation(true);
                o.add_component<Ticker>(Ticker::Kind::Fly);
            } else if (i <= 400) {  // kinematic movers
                o.transform().set_position(cell + Vec3(0, 5, 0));
                o.add_component<BoxCollider>(Vec3(1));
                o.add_component<Rigidbody>().set_is_kinematic(true);
                o.add_component<Ticker>(Ticker::Kind::Circle);
            } else {  // strings, rising from the hands towards the kites
                o.transform().set_position(cell + Vec3(0, 1, 0));
                o.transform().set_euler_angles(Vec3(-30, static_cast<float>(i * 37 % 360), 0));
                o.add_component<BoxCollider>(Vec3(0.07f, 0.07f, 4), Vec3(0, 0, 1.5f))
                    .set_is_trigger(true);
                o.add_component<Ticker>(stretch_strings ? Ticker::Kind::Stretch
                                                        : Ticker::Kind::Still);
            }
        }
        // Let the falling boxes land before anything is measured.
        for (int i = 0; i < 120; ++i) world.step_frame(1.0 / 60);
    }

    World world;
    PhysicsWorld physics{world};
};

void BM_FrameWith1000Colliders(benchmark::State& state) {
    auto scene = std::make_unique<Scene>(state.range(0) != 0);
    for (auto _ : state) scene->world.step_frame(1.0 / 60);
    state.counters["colliders"] = static_cast<double>(scene->physics.collider_count());
    state.counters["bodies"] = static_cast<double>(scene->physics.body_count());
}
BENCHMARK(BM_FrameWith1000Colliders)->ArgName("stretch_strings")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
