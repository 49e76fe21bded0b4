#pragma once
// The Bullet side of colliders and bodies, kept by the components themselves so that they can
// outlive the physics world. Only the module's own sources see this.

#include <cstddef>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/bullet.hpp"

namespace manja {

class Collider;
class PhysicsWorld;
class Rigidbody;

namespace detail {

// Filter groups: fixed and kinematic solids only meet dynamic bodies and triggers, triggers meet
// everything, so two strings without bodies still see each other crossing.
inline constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
inline constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
inline constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
inline constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;

inline int mask_for(int group) {
    if (group == kDynamicGroup || group == kTriggerGroup) return btBroadphaseProxy::AllFilter;
    return kDynamicGroup | kTriggerGroup;
}

// What the user pointer of a Bullet object points at.
enum class Owner : int { Collider = 1, Body = 2 };

enum class Placement { None, Own, Child };

struct BulletWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

struct ColliderState {
    explicit ColliderState(Collider& owner);

    // Sets the box to `half` extents with a margin small enough for thin boxes.
    void set_half_extents(Vec3 half);

    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btCollisionObject object;  // used when the collider is not part of a body
    PhysicsWorld* physics = nullptr;
    Rigidbody* body = nullptr;
    std::size_t slot = 0;  // place in the physics world's list
    int group = 0;         // filter group while `object` is in the Bullet world, else 0
    Placement placement = Placement::None;
    // As last synced: whether the box has volume, its world-scale half size and centre offset.
    bool has_volume = false;
    Vec3 half{0};
    Vec3 offset{0};
};

struct BodyState {
    explicit BodyState(Rigidbody& owner);

    // Mass, inertia and gravity from the component's settings and the current shape.
    void refresh_mass(const Rigidbody& r);
    void refresh_damping(const Rigidbody& r);
    void refresh_ccd();
    // Kinematic or dynamic flags and activation, as the component says.
    void apply_kind(const Rigidbody& r);
    // Refills the body's shape from the attached colliders placed as children: a lone centred
    // box is the shape itself, anything else a compound. True when the shape object changed,
    // which Bullet only takes from a body that is added anew.
    bool rebuild_shape();
    // The children's boxes changed size in place.
    void resize_shape();

    btCompoundShape compound{false, 2};
    btRigidBody body;
    PhysicsWorld* physics = nullptr;
    std::size_t slot = 0;
    btVector3 gravity{0, -9.81f, 0};  // the physics world's gravity
    std::vector<Collider*> attached;  // registered colliders on the same object
    std::vector<Collider*> children;  // the shape's boxes, by compound child index
    int group = 0;                    // filter group while in the Bullet world, else 0
    bool structure_dirty = true;
    bool shape_dirty = false;
    // The transform as the body last saw it; a different one means game code moved it.
    bool placed = false;
    Vec3 last_position{0};
    Quat last_rotation{1, 0, 0, 0};
    Vec3 velocity_before_step{0};
};

}  // namespace detail
}  // namespace manja
